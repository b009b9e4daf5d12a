// MeshFilter and MeshRenderer: fields, copies and registration.
#include "host/render/MeshRenderer.h"

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"

#include <nlohmann/json.hpp>

namespace host {

// Gives each renderer a material and controls when it is shared or private, and describes both
// components' fields for loading and copying. A renderer starts with a fresh material not marked
// as its own; loading fills that material in place, so copies can share it. The first call to
// material() swaps in a private copy and sets the flag that later calls and component copying go
// by.
MeshRenderer::MeshRenderer() : m_material(std::make_shared<Material>()) {
    // Counted in creation order, so a seeded run varies its colours the same way every time.
    static uint32_t next = 0;
    m_serial = ++next;
    Enrol(this);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // A null pointer becomes a default material, so m_material is never left null by this call and
    // material() can dereference it.
    m_material = material ? std::move(material) : std::make_shared<Material>();
    m_ownsMaterial = false;
}

Material& MeshRenderer::material() {
    if (!m_ownsMaterial) {
        // Other holders keep the old material. A pointer taken from sharedMaterial() before this
        // call therefore no longer refers to what this renderer draws with.
        m_material = m_material->Copy();
        m_ownsMaterial = true;
    }
    return *m_material;
}

const FieldTable& MeshFilter::Fields() {
    static const FieldTable table{
        Enum("mesh", &MeshFilter::mesh,
             {{"Box", PrimitiveType::Box},
              {"Sphere", PrimitiveType::Sphere},
              {"Cylinder", PrimitiveType::Cylinder},
              {"Capsule", PrimitiveType::Capsule},
              {"Cone", PrimitiveType::Cone},
              {"Quad", PrimitiveType::Quad},
              {"RoundedBox", PrimitiveType::RoundedBox},
              {"RoundedCylinder", PrimitiveType::RoundedCylinder},
              {"Prism", PrimitiveType::Prism},
              {"Pyramid", PrimitiveType::Pyramid}}),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(MeshFilter, "MeshFilter");

namespace {
// A field of the material a renderer loads into (its own from construction).
template <class V>
auto MaterialField(std::string key, V Material::*member) {
    // The material is looked up on each access, as m_material can be replaced. NoCopy because the
    // copy step at the end of the table hands over the whole material; copying field by field
    // would write into a material that may be shared.
    return Field<MeshRenderer>(std::move(key),
                               [member](MeshRenderer& c) -> V& { return (*c.sharedMaterial()).*member; })
        .NoCopy();
}
}  // namespace

const FieldTable& MeshRenderer::Fields() {
    static const FieldTable table{
        Field("enabled", &MeshRenderer::enabled),
        MaterialField("material", &Material::name),
        MaterialField("color", &Material::color),
        MaterialField("texture", &Material::texture),
        MaterialField("lit", &Material::lit),
        MaterialField("transparent", &Material::transparent),
        MaterialField("dissolveProperty", &Material::dissolveProperty),
        MaterialField("bevel", &Material::bevel).NotNegative(),
        MaterialField("variation", &Material::variation).Within(0.0f, 0.5f),
        MaterialField("renderType", &Material::renderType),
        Custom<MeshRenderer>("floats",
                             [](MeshRenderer& c, FieldReader& r) {
                                 if (!r.Has("floats")) return;
                                 const auto& f = r.json().at("floats");
                                 if (!f.is_object())
                                     return r.Fail("floats",
                                                   "expected an object of property names and numbers");
                                 // A bad entry does not stop the rest: with {"a": 1, "b": "x"}, a
                                 // is set and b is reported.
                                 for (auto it = f.begin(); it != f.end(); ++it) {
                                     if (!it.value().is_number()) {
                                         r.Fail("floats", "property " + it.key() + ": expected a number");
                                         continue;
                                     }
                                     // Written through m_material, not material(), which would
                                     // mark the material as owned and stop copies from sharing it.
                                     c.m_material->SetFloat(it.key(), it.value().get<float>());
                                 }
                             }),
        Ref("dissolveSpace", &MeshRenderer::dissolveSpace),
        Ref("dissolveFrom", &MeshRenderer::dissolveFrom),
        // A loaded renderer's material is shared with its copies; an own material stays own in the copy.
        AfterCopy<MeshRenderer>([](const MeshRenderer& from, MeshRenderer& to) {
            to.m_material = from.m_ownsMaterial ? from.m_material->Copy() : from.m_material;
            // The flag must travel with the pointer: set on a shared material, it would let
            // material() change every renderer using it.
            to.m_ownsMaterial = from.m_ownsMaterial;
        }),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer");

}  // namespace host
