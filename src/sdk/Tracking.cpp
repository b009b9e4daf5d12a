// Tracking: version comparison.
#include "sdk/Tracking.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

// base is a view into the caller's text, so a Version must not outlive the string it was split
// from.
struct Version {
    std::string_view base;
    bool beta = false;
    int betaNumber = 0;
};

// The whole text must be a number, otherwise the result is 0: "5" gives 5, "5b" and an empty part
// give 0.
int ToInt(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() ? v : 0;
}

// "15.0-beta2" becomes base "15.0" with beta number 2; one "." or "-" before the number is
// skipped, so "-beta.2" reads the same.
Version Split(std::string_view text) {
    Version v;
    const size_t beta = text.find("-beta");
    v.base = text.substr(0, beta);
    if (beta != std::string_view::npos) {
        v.beta = true;
        std::string_view number = text.substr(beta + 5);
        if (!number.empty() && (number.front() == '.' || number.front() == '-')) number.remove_prefix(1);
        v.betaNumber = ToInt(number);
    }
    return v;
}

// Gives at least one part, and keeps empty ones.
std::vector<std::string_view> Parts(std::string_view s) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t dot = s.find('.', start);
        out.push_back(s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return out;
        start = dot + 1;
    }
}

int Sign(int d) {
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

}  // namespace

int Tracking::CompareVersions(std::string_view a, std::string_view b) {
    if (a == b) return 0;
    const Version va = Split(a), vb = Split(b);
    if (va.base == vb.base) {
        if (va.beta && vb.beta) return Sign(va.betaNumber - vb.betaNumber);
        // On the same base a beta comes before the release: "15.0-beta2" is lower than "15.0".
        if (va.beta != vb.beta) return va.beta ? -1 : 1;
        return 0;
    }
    const auto pa = Parts(va.base), pb = Parts(vb.base);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        // The shorter version is filled up with zeros: "14" against "14.0.1" differs at the third
        // part, 0 against 1, and gives -1.
        const int x = i < pa.size() ? ToInt(pa[i]) : 0;
        const int y = i < pb.size() ? ToInt(pb[i]) : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}
