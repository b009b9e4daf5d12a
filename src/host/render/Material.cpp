// Material: named properties and JSON fields.
#include "host/render/Material.h"

#include <nlohmann/json.hpp>

#include "host/assets/ComponentRegistry.h"

namespace host {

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

std::optional<float> Material::DissolveThreshold() const {
    if (dissolveProperty.empty()) return std::nullopt;
    auto it = m_floats.find(dissolveProperty);
    if (it == m_floats.end()) return std::nullopt;
    return it->second;
}

void Material::Load(FieldReader& r) {
    r.Read("material", name);
    r.Read("color", color);
    r.Read("texture", texture);
    r.Read("lit", lit);
    r.Read("transparent", transparent);
    r.Read("dissolveProperty", dissolveProperty);
    r.Read("bevel", bevel);
    r.Read("variation", variation);
    if (bevel < 0.0f) r.Fail("bevel", "must not be negative");
    if (variation < 0.0f || variation > 0.5f) r.Fail("variation", "must lie in [0, 0.5]");
    if (r.Has("floats")) {
        r.MarkKnown("floats");
        const auto& f = r.json().at("floats");
        if (!f.is_object()) {
            r.Fail("floats", "expected an object of property names and numbers");
            return;
        }
        for (auto it = f.begin(); it != f.end(); ++it) {
            if (!it.value().is_number()) {
                r.Fail("floats", "property " + it.key() + ": expected a number");
                continue;
            }
            SetFloat(it.key(), it.value().get<float>());
        }
    }
}

}  // namespace host
