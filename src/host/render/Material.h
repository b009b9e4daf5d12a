// Material: how a mesh's surface looks.
//
// A colour, an optional texture (by sprite name, through the texture cache),
// lit or unlit, opaque or transparent, and named float properties. One float
// property is the height dissolve: when `dissolveProperty` names a property
// that is set, fragments whose height (y in the mesh's own units, or in the
// space of MeshRenderer::dissolveSpace) lies above its value are not drawn.
// Materials are shared by the renderers that use them (std::shared_ptr);
// MeshRenderer::material() gives a renderer its own copy on first use.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace host {

class Material {
public:
    // The property name content uses for building progress.
    static constexpr const char* DefaultDissolveProperty = "_DisappearOffset";

    std::string name = "Material";
    glm::vec4 color{1.0f};
    std::string texture;  // sprite name; empty: none
    bool lit = true;
    bool transparent = false;
    std::string dissolveProperty = DefaultDissolveProperty;
    // Edge radius of the rounded meshes, world units (clamped to a fraction
    // of the object's smallest size).
    float bevel = 0.06f;
    // Each renderer's colour is scaled by its own steady factor within
    // 1 +/- variation (with a faint warm or cool shift), so rows of equal
    // parts do not read as one surface.
    float variation = 0.0f;
    // The value of the tag "RenderType" that replacement shaders match; empty
    // reads as "Transparent" for transparent materials, else "Opaque".
    std::string renderType;
    // The value of a tag ("RenderType"; any other tag is empty).
    std::string_view GetTag(std::string_view tag) const;

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    bool HasFloat(std::string_view property) const;
    void ClearFloat(std::string_view property);
    // The dissolve height when the dissolve property is set.
    std::optional<float> DissolveThreshold() const;

    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, float, std::less<>> m_floats;
};

}  // namespace host
