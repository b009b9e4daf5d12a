// MeshFilter and MeshRenderer: fields, copies and registration.
#include "host/render/MeshRenderer.h"

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"

namespace host {

std::unique_ptr<Component> MeshFilter::Clone() const {
    auto c = std::make_unique<MeshFilter>();
    c->mesh = mesh;
    return c;
}

MeshRenderer::MeshRenderer() : m_material(std::make_shared<Material>()) {
    // Counted in creation order, so a seeded run varies its colours the same way every time.
    static uint32_t next = 0;
    m_serial = ++next;
    Enrol(this);
}

std::unique_ptr<Component> MeshRenderer::Clone() const {
    auto c = std::make_unique<MeshRenderer>();
    c->enabled = enabled;
    c->dissolveSpace = dissolveSpace;
    c->dissolveFrom = dissolveFrom;
    // An own material stays own in the copy; a shared one stays shared.
    c->m_material = m_ownsMaterial ? m_material->Copy() : m_material;
    c->m_ownsMaterial = m_ownsMaterial;
    return c;
}

void MeshRenderer::RemapReferences(const std::function<GameObject*(GameObject*)>& map) {
    if (dissolveSpace) dissolveSpace = map(dissolveSpace);
    if (dissolveFrom) dissolveFrom = map(dissolveFrom);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = material ? std::move(material) : std::make_shared<Material>();
    m_ownsMaterial = false;
}

Material& MeshRenderer::material() {
    if (!m_ownsMaterial) {
        m_material = m_material->Copy();
        m_ownsMaterial = true;
    }
    return *m_material;
}

MERGEDIG_REGISTER_COMPONENT(MeshFilter, "MeshFilter", [](MeshFilter& c, FieldReader& r) {
    std::string name;
    if (r.Read("mesh", name)) {
        if (auto t = ParsePrimitiveType(name))
            c.mesh = *t;
        else
            r.Fail("mesh", "unknown primitive \"" + name +
                               "\" (Box, Sphere, Cylinder, Capsule, Cone, Quad, RoundedBox, RoundedCylinder, "
                               "Prism or Pyramid)");
    }
});

MERGEDIG_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer", [](MeshRenderer& c, FieldReader& r) {
    r.Read("enabled", c.enabled);
    // Each loaded renderer starts with a material of its own fields; copies
    // made by Instantiate share it.
    auto m = std::make_shared<Material>();
    m->Load(r);
    c.SetSharedMaterial(std::move(m));
    r.ReadObjectRef("dissolveSpace", c.dissolveSpace);
    r.ReadObjectRef("dissolveFrom", c.dissolveFrom);
});

}  // namespace host
