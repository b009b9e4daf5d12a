// MeshFilter and MeshRenderer: a primitive shape drawn with a material.
//
// MeshFilter says which primitive an object shows; MeshRenderer, on the same
// object, draws it with its material for every camera whose culling mask has
// the object's layer. Models are trees of such objects in prefabs.
// JSON: "MeshFilter" {"mesh": "Box"}; "MeshRenderer" {"enabled", "color",
// "texture", "lit", "transparent", "dissolveProperty", "floats",
// "dissolveSpace": object path, "dissolveFrom": object path}. Main thread only.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "host/core/Component.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/Registry.h"

namespace host {

class FieldTable;

class GameObject;

class MeshFilter final : public Component {
public:
    PrimitiveType mesh = PrimitiveType::Box;
    std::string_view TypeName() const override { return "MeshFilter"; }
    static const FieldTable& Fields();
};

class MeshRenderer final : public Component, public Registered<MeshRenderer> {
public:
    MeshRenderer();
    std::string_view TypeName() const override { return "MeshRenderer"; }
    static const FieldTable& Fields();

    bool enabled = true;
    // When set, dissolve heights are measured along this object's local y
    // (so one threshold cuts a whole model made of several parts).
    GameObject* dissolveSpace = nullptr;
    // When set (an object with a MeshRenderer), the dissolve height is that
    // renderer's material's instead of this one's: code that moves one
    // material's threshold cuts every part of a model that names it.
    GameObject* dissolveFrom = nullptr;

    // The material shared with other renderers (prefab copies share it).
    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: copied from the shared one on first use,
    // so changing it (colour, dissolve) leaves the other renderers alone.
    Material& material();

    // Renderer use: world matrices cached by transform version.
    struct Cache {
        uint64_t version = 0;
        glm::mat4 model{1.0f};
        glm::mat3 normal{1.0f};
        bool mirrored = false;
        float radius = 1.0f;      // bounding sphere in world units
        uint64_t canvasPass = 0;  // the renderer's pass that found it in a form (drawn by the UI pass)
    };
    Cache& cache() { return m_cache; }
    // A number of this renderer's own, for its steady colour variation.
    uint32_t serial() const { return m_serial; }

private:
    uint32_t m_serial = 0;
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
    Cache m_cache;
};

}  // namespace host
