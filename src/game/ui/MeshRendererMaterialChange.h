// MeshRendererMaterialChange: switches a 3D model between up to four looks.
//
// Each of materials1..materials4 is the renderer's material in another
// colour (content gives the colours; every other setting, texture and lit
// flag included, is the renderer's own, taken when first needed).
// SetMaterial(1) puts materials2 on the renderer, 2 materials3, 3 materials4
// and any other index materials1; SetMaterial copies the look into the
// renderer's own material, SetSharedMaterial shares the set's material.
// Owned by its GameObject. Main thread only.
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "host/core/Component.h"

namespace host {
class FieldTable;
class MeshRenderer;
class Material;
}  // namespace host

class MeshRendererMaterialChange final : public host::Behaviour {
public:
    glm::vec4 materials1Color{1.0f}, materials2Color{1.0f}, materials3Color{1.0f}, materials4Color{1.0f};
    host::MeshRenderer* MeshRenderer = nullptr;  // found on the object when first needed

    void SetMaterial(int index);
    void SetSharedMaterial(int index);
    // The material set an index picks (null without a renderer).
    const std::shared_ptr<host::Material>& MaterialFor(int index);

    static const host::FieldTable& Fields();

private:
    bool Prepare();
    std::shared_ptr<host::Material> m_sets[4];
};
