// MeshRendererMaterialChange: the index-to-look rule.
#include "game/ui/MeshRendererMaterialChange.h"

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"

// Gives a renderer one of four coloured variants of its own material. Both setters ask MaterialFor
// for the variant, and that calls Prepare, which finds the renderer and builds the four materials
// on first use.
const host::FieldTable& MeshRendererMaterialChange::Fields() {
    static const host::FieldTable table{
        host::Field("materials1", &MeshRendererMaterialChange::materials1Color),
        host::Field("materials2", &MeshRendererMaterialChange::materials2Color),
        host::Field("materials3", &MeshRendererMaterialChange::materials3Color),
        host::Field("materials4", &MeshRendererMaterialChange::materials4Color),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(MeshRendererMaterialChange, "MeshRendererMaterialChange");

bool MeshRendererMaterialChange::Prepare() {
    if (!MeshRenderer) MeshRenderer = gameObject()->GetComponent<host::MeshRenderer>();
    if (!MeshRenderer) return false;
    // The first slot stands for all four, since they are filled together. The colours are read
    // only at this point, so changing a colour field afterwards does not alter the variants.
    if (!m_sets[0]) {
        const glm::vec4 colours[4] = {materials1Color, materials2Color, materials3Color, materials4Color};
        for (int i = 0; i < 4; ++i) {
            m_sets[i] = std::make_shared<host::Material>(*MeshRenderer->sharedMaterial());
            m_sets[i]->color = colours[i];
        }
    }
    return true;
}

const std::shared_ptr<host::Material>& MeshRendererMaterialChange::MaterialFor(int index) {
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const std::shared_ptr<host::Material> none;
    if (!Prepare()) return none;
    switch (index) {
        case 1:
            return m_sets[1];
        case 2:
            return m_sets[2];
        case 3:
            return m_sets[3];
        // Any index other than 1 to 3, such as 0, 4 or -1, falls back to the first look.
        default:
            return m_sets[0];
    }
}

void MeshRendererMaterialChange::SetMaterial(int index) {
    const auto& set = MaterialFor(index);
    // Assigns by value, so later edits to the renderer's material leave the stored variant as it
    // was.
    if (set) MeshRenderer->material() = *set;
}

void MeshRendererMaterialChange::SetSharedMaterial(int index) {
    const auto& set = MaterialFor(index);
    // Hands over the stored material itself, so an edit made through the renderer also changes
    // this variant for later use.
    if (set) MeshRenderer->SetSharedMaterial(set);
}
