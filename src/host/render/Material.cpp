// Material: named properties.
#include "host/render/Material.h"

namespace host {

// Stores a material's float properties by name and answers the two questions derived from its
// fields: its dissolve height and its render type tag. Lookups take a string_view directly, so a
// key string is built only when a property is first set.
void Material::SetFloat(std::string_view property, float value) {
    auto it = m_floats.find(property);
    if (it == m_floats.end())
        m_floats.emplace(std::string(property), value);
    else
        it->second = value;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = m_floats.find(property);
    return it == m_floats.end() ? fallback : it->second;
}

bool Material::HasFloat(std::string_view property) const {
    return m_floats.find(property) != m_floats.end();
}

void Material::ClearFloat(std::string_view property) {
    auto it = m_floats.find(property);
    if (it != m_floats.end()) m_floats.erase(it);
}

// Unset differs from zero: no value means no dissolve, while a stored 0 cuts at height 0.
std::optional<float> Material::DissolveThreshold() const {
    if (dissolveProperty.empty()) return std::nullopt;
    auto it = m_floats.find(dissolveProperty);
    if (it == m_floats.end()) return std::nullopt;
    return it->second;
}

std::string_view Material::GetTag(std::string_view tag) const {
    if (tag != "RenderType") return {};
    // This view points into renderType, so it lasts only until that string changes or the material
    // goes.
    if (!renderType.empty()) return renderType;
    return transparent ? "Transparent" : "Opaque";
}

}  // namespace host
