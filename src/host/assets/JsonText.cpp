// JsonText: a SAX builder that knows the pointer and the depth of every value.
#include "host/assets/JsonText.h"

namespace host {

using Json = nlohmann::json;

namespace {

// nlohmann's out_of_range.406: a number that overflows a double.
constexpr int kNumberOverflow = 406;
// A file with more overflowing numbers than this is refused as a whole.
constexpr int kMaxOverflows = 64;

// Cuts a long token so that a number of many digits cannot swamp the message: 30 characters come
// out as the first 24, then "... (30 characters)".
std::string Printable(std::string_view token) {
    constexpr size_t kShown = 24;
    if (token.size() <= kShown) return std::string(token);
    return std::string(token.substr(0, kShown)) + "... (" + std::to_string(token.size()) + " characters)";
}

// Builds the document; on an overflowing number or too deep a value it stops
// and says where.
class Builder final : public Json::json_sax_t {
public:
    explicit Builder(int maxDepth) : m_maxDepth(maxDepth) {}

    bool null() override { return Put(Json(nullptr)); }
    bool boolean(bool v) override { return Put(Json(v)); }
    bool number_integer(Json::number_integer_t v) override { return Put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) override { return Put(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) override { return Put(Json(v)); }
    bool string(std::string& v) override { return Put(Json(std::move(v))); }
    bool binary(Json::binary_t& v) override { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(std::string& k) override {
        // Only remembered here; the value event that follows uses it for both the slot and the
        // pointer.
        m_stack.back().key = k;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    // An overflowing number arrives here too, as error 406. NextPointer still names the value
    // being read, as nothing has been inserted for it.
    bool parse_error(std::size_t position, const std::string& lastToken, const Json::exception& ex) override {
        errorPosition = position;
        errorToken = lastToken;
        errorId = ex.id;
        errorText = ex.what();
        errorPointer = NextPointer();
        return false;
    }

    Json root;
    bool tooDeep = false;
    std::string deepPointer;
    size_t errorPosition = 0;
    std::string errorToken;
    int errorId = 0;
    std::string errorText;
    std::string errorPointer;

private:
    // container points into the tree under root. It holds while the frame is open, because a
    // parent gets no new element, and so does not move its children, until the child is closed.
    struct Frame {
        Json* container;
        std::string pointer;
        std::string key;
    };

    // The pointer of the value about to be put.
    std::string NextPointer() const {
        if (m_stack.empty()) return {};
        const Frame& f = m_stack.back();
        // An array's size is the index of its next element: with two stored, the next is /2.
        return f.container->is_array() ? JsonPointerElement(f.pointer, f.container->size())
                                       : JsonPointerMember(f.pointer, f.key);
    }
    Json* Insert(Json&& v) {
        if (m_stack.empty()) {
            root = std::move(v);
            return &root;
        }
        Frame& f = m_stack.back();
        if (f.container->is_array()) {
            f.container->push_back(std::move(v));
            return &f.container->back();
        }
        // A repeated key finds the slot already there, so the later value replaces the earlier.
        Json& slot = (*f.container)[f.key];
        slot = std::move(v);
        return &slot;
    }
    bool Put(Json&& v) {
        Insert(std::move(v));
        return true;
    }
    bool Open(Json&& v) {
        // The stack counts open containers: with a limit of 2, [[1]] passes and a third bracket is
        // refused. Plain values do not count.
        if (static_cast<int>(m_stack.size()) >= m_maxDepth) {
            tooDeep = true;
            deepPointer = NextPointer();
            return false;
        }
        // Taken before Insert, which grows an array: the first element would otherwise be named /1
        // instead of /0.
        std::string pointer = NextPointer();
        Json* slot = Insert(std::move(v));
        m_stack.push_back({slot, std::move(pointer), {}});
        return true;
    }
    bool Close() {
        m_stack.pop_back();
        return true;
    }

    int m_maxDepth;
    std::vector<Frame> m_stack;
};

std::string WithoutPrefix(std::string what) {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        what = what.substr(close + 2);
    return what;
}

std::string Where(std::string_view file, const std::string& pointer) {
    return std::string(file) + ": " + (pointer.empty() ? std::string("/") : pointer);
}

}  // namespace

// Escapes one character at a time, so the ~ of an added ~1 is not escaped again: key a/b~c under
// /x gives /x/a~1b~0c.
std::string JsonPointerMember(const std::string& base, std::string_view key) {
    std::string out = base;
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonPointerElement(const std::string& base, size_t index) {
    return base + "/" + std::to_string(index);
}

// A caller should look at problems even when ok is true, since numbers blanked to null are
// reported there and not in error.
JsonText ParseJsonText(std::string_view text, std::string_view file, const JsonTextOptions& options) {
    JsonText result;
    // Overflowing numbers are blanked to null in a copy and the parse is run
    // again; the copy is made only when there is one.
    std::string patched;
    std::string_view source = text;
    // A parse stops at the first overflow, so each round blanks one number and starts again with a
    // new Builder; three such numbers take four parses.
    for (int round = 0;; ++round) {
        Builder b(options.maxDepth);
        const bool parsed = Json::sax_parse(source.begin(), source.end(), &b, Json::input_format_t::json,
                                            true, options.comments);
        if (parsed) {
            result.value = std::move(b.root);
            result.ok = true;
            return result;
        }
        // Tested first: a parse stopped by Open makes no parse_error call, so the error fields are
        // still empty.
        if (b.tooDeep) {
            result.error = (b.deepPointer.empty() ? std::string("/") : b.deepPointer) +
                           ": values nested more than " + std::to_string(options.maxDepth) + " deep";
            return result;
        }
        const size_t len = b.errorToken.size();
        // The number is replaced only if the text ending at errorPosition is the reported token
        // and has room for the four letters of null.
        const bool overflow = b.errorId == kNumberOverflow && len >= 4 && b.errorPosition >= len &&
                              b.errorPosition <= source.size() &&
                              source.substr(b.errorPosition - len, len) == b.errorToken;
        if (!overflow) {
            result.error = WithoutPrefix(b.errorText);
            return result;
        }
        result.problems.push_back(Where(file, b.errorPointer) + ": the number " + Printable(b.errorToken) +
                                  " is out of range; the value is left out");
        if (round + 1 >= kMaxOverflows) {
            result.error = "more than " + std::to_string(kMaxOverflows) + " numbers out of range";
            return result;
        }
        // Copied once; later rounds must keep the numbers already blanked.
        if (patched.empty()) patched.assign(text);
        const size_t start = b.errorPosition - len;
        // Padding to the old length keeps later positions in step with the original text. In
        // [1e999] the token ends at 6 and is 5 long, so start is 1 and the text becomes [null ].
        patched.replace(start, len, std::string("null") + std::string(len - 4, ' '));
        source = patched;
    }
}

}  // namespace host
