// AnimJson: small readers for the nested JSON of controllers and emitters.
//
// Each reader takes the value, a location ("clips/0/length") and the error
// list; on a wrong shape it records "location: what" and returns false,
// leaving the output untouched. Internal to host/anim. Any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace host::animjson {

class Errors {
public:
    // where: prefix of every message ("Animators/Digger.json: "), may be empty.
    Errors(std::string where, std::vector<std::string>& out) : m_where(std::move(where)), m_out(out) {}
    void Add(std::string_view path, std::string_view what);
    size_t count() const { return m_out.size(); }

private:
    std::string m_where;
    std::vector<std::string>& m_out;
};

inline std::string Join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    return std::string(a) + "/" + std::string(b);
}
inline std::string Join(std::string_view a, size_t index) {
    return Join(a, std::to_string(index));
}

bool ReadNumber(const nlohmann::json& v, std::string_view path, Errors& e, float& out);
bool ReadInt(const nlohmann::json& v, std::string_view path, Errors& e, int& out);
bool ReadBool(const nlohmann::json& v, std::string_view path, Errors& e, bool& out);
bool ReadString(const nlohmann::json& v, std::string_view path, Errors& e, std::string& out);
// [x, y, z]; with `splat`, a single number n also reads as (n, n, n).
bool ReadVec3(const nlohmann::json& v, std::string_view path, Errors& e, glm::vec3& out, bool splat = false);
// [min, max] or a single number (min = max).
bool ReadRange(const nlohmann::json& v, std::string_view path, Errors& e, glm::vec2& out);
// [r, g, b], [r, g, b, a] in 0..1, "#rrggbb" or "#rrggbbaa".
bool ReadColour(const nlohmann::json& v, std::string_view path, Errors& e, glm::vec4& out);

// Reads obj[field] with reader when present; absent fields leave out alone.
template <class T, class Reader>
bool ReadField(const nlohmann::json& obj, std::string_view field, std::string_view path, Errors& e, T& out,
               Reader reader) {
    auto it = obj.find(field);
    if (it == obj.end()) return false;
    return reader(*it, Join(path, field), e, out);
}

}  // namespace host::animjson
