// AnimJson: the readers.
#include "host/anim/AnimJson.h"

#include <cmath>

namespace host::animjson {

// Turns loosely typed JSON values into plain numbers, strings, vectors and colours, collecting
// readable messages instead of throwing on a wrong type. Each reader checks the type before
// converting, writes its output only once the whole value has passed, and otherwise reports one
// message through Errors::Add and returns false. Vectors, ranges and colour arrays share the
// Numbers helper, which reports nothing itself, so each caller can word its own message.
void Errors::Add(std::string_view path, std::string_view what) {
    std::string msg = m_where;
    if (!path.empty()) {
        if (!m_where.empty()) msg += "/";
        msg += path;
        msg += ": ";
    } else if (!m_where.empty() && m_where.back() != ' ') {
        // For a message without a path: prefix "Digger" and text "bad" give "Digger: bad". A
        // prefix already ending in a space is used as it is.
        msg += ": ";
    }
    msg += what;
    m_out.push_back(std::move(msg));
}

bool ReadNumber(const nlohmann::json& v, std::string_view path, Errors& e, float& out) {
    // The type test must come first, since get<double> throws on a value that is not a number.
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        e.Add(path, "expected a number");
        return false;
    }
    out = v.get<float>();
    return true;
}

bool ReadInt(const nlohmann::json& v, std::string_view path, Errors& e, int& out) {
    // A float with no fraction also counts: 3.0 reads as 3, while 3.5 is refused.
    if (v.is_number_integer() || (v.is_number_float() && v.get<double>() == std::floor(v.get<double>()))) {
        double d = v.get<double>();
        // Checked as a double before the cast, because casting a value outside the range of int is
        // undefined behaviour.
        if (d >= -2147483648.0 && d <= 2147483647.0) {
            out = static_cast<int>(d);
            return true;
        }
    }
    e.Add(path, "expected an integer");
    return false;
}

bool ReadBool(const nlohmann::json& v, std::string_view path, Errors& e, bool& out) {
    if (!v.is_boolean()) {
        e.Add(path, "expected true or false");
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool ReadString(const nlohmann::json& v, std::string_view path, Errors& e, std::string& out) {
    if (!v.is_string()) {
        e.Add(path, "expected a string");
        return false;
    }
    out = v.get<std::string>();
    return true;
}

namespace {
// out needs room for maxCount floats. Slots past the array's length keep the caller's defaults,
// and a failure midway leaves earlier slots written, so callers pass a local array.
bool Numbers(const nlohmann::json& v, size_t minCount, size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ReadVec3(const nlohmann::json& v, std::string_view path, Errors& e, glm::vec3& out, bool splat) {
    // Without splat a single number falls through to Numbers, which refuses it for not being an
    // array.
    if (splat && v.is_number() && std::isfinite(v.get<double>())) {
        out = glm::vec3(v.get<float>());
        return true;
    }
    float f[3];
    if (!Numbers(v, 3, 3, f)) {
        e.Add(path, splat ? "expected a number or an array of 3 numbers" : "expected an array of 3 numbers");
        return false;
    }
    out = glm::vec3(f[0], f[1], f[2]);
    return true;
}

bool ReadRange(const nlohmann::json& v, std::string_view path, Errors& e, glm::vec2& out) {
    if (v.is_number() && std::isfinite(v.get<double>())) {
        out = glm::vec2(v.get<float>());
        return true;
    }
    float f[2];
    if (!Numbers(v, 2, 2, f)) {
        e.Add(path, "expected a number or [min, max]");
        return false;
    }
    // Equal ends are allowed: [2, 2] passes, [3, 1] does not.
    if (f[1] < f[0]) {
        e.Add(path, "the maximum is below the minimum");
        return false;
    }
    out = glm::vec2(f[0], f[1]);
    return true;
}

bool ReadColour(const nlohmann::json& v, std::string_view path, Errors& e, glm::vec4& out) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {0, 0, 0, 1};
            bool good = true;
            // i steps over digit pairs after the '#', and i / 2 is the channel. "#ff8000" gives
            // 255, 128 and 0, so about (1, 0.5, 0), with alpha left at 1; nine characters add a
            // fourth pair for alpha.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = Hex(s[i + 1]), lo = i + 2 < s.size() ? Hex(s[i + 2]) : -1;
                if (hi < 0 || lo < 0)
                    good = false;
                else
                    c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (good) {
                out = glm::vec4(c[0], c[1], c[2], c[3]);
                return true;
            }
        }
    } else {
        float f[4] = {0, 0, 0, 1};
        if (Numbers(v, 3, 4, f)) {
            out = glm::vec4(f[0], f[1], f[2], f[3]);
            return true;
        }
    }
    // Shared by both branches: a string with a bad length or digit ends up here just like a bad
    // array.
    e.Add(path, "expected a colour: [r, g, b], [r, g, b, a], \"#rrggbb\" or \"#rrggbbaa\"");
    return false;
}

}  // namespace host::animjson
