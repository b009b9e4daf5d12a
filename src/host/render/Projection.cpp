// Projection: render texture ids, the built-in replacement shaders, projector maths and fields.
#include "host/render/Projection.h"

#include <atomic>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"

namespace host {

namespace {
// Starts at 1 and only counts up, so a texture allocated at a freed one's address still gets a new
// id and cannot be taken for it.
std::atomic<uint64_t> s_nextTextureId{1};
}

// Sizes below 1 become 1 and a negative depth becomes 0, so (0, -4, -1) gives a 1 x 1 texture
// without depth.
RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : m_width(width > 0 ? width : 1),
      m_height(height > 0 ? height : 1),
      m_depth(depth > 0 ? depth : 0),
      m_format(format),
      m_id(s_nextTextureId++) {
    Enrol(this);
}

const ReplacementOutput* ReplacementShader::Match(std::string_view tagValue) const {
    // The first entry with the value wins. The pointer leads into subShaders and holds only while
    // that vector is unchanged.
    for (const auto& [value, output] : subShaders)
        if (value == tagValue) return &output;
    return nullptr;
}

const ReplacementShader* ReplacementShader::Find(std::string_view name) {
    // Static, so the pointers handed out stay valid across calls and cameras can keep them.
    static const ReplacementShader kBuiltIn[] = {
        {"BlobShadowCaster",
         {{"BlobShadow", ReplacementOutput::Coverage}, {"Opaque", ReplacementOutput::Solid}}},
    };
    for (const ReplacementShader& s : kBuiltIn)
        if (s.name == name) return &s;
    return nullptr;
}

// Stores the bare pointer without owning it: replace it or set it to null before the texture is
// destroyed, as ProjectionPass dereferences it. A stored null reads back just like a property that
// was never set.
void ProjectorMaterial::SetTexture(std::string_view property, RenderTexture* texture) {
    auto it = m_textures.find(property);
    if (it == m_textures.end())
        m_textures.emplace(std::string(property), texture);
    else
        it->second = texture;
}

RenderTexture* ProjectorMaterial::GetTexture(std::string_view property) const {
    auto it = m_textures.find(property);
    return it == m_textures.end() ? nullptr : it->second;
}

glm::mat4 Projector::viewProjectionMatrix() const {
    const Transform& t = *transform();
    // The pose takes position and rotation but leaves out scale, so a scaled parent does not
    // resize the box.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Locally the projector looks along +z, while glm's projections look along -z. The flip turns
    // a point 5 units ahead from z = 5 into z = -5.
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
    // A zero or negative ratio counts as square, which also keeps a zero out of glm::perspective's
    // division.
    const float a = aspectRatio > 0.0f ? aspectRatio : 1.0f;
    glm::mat4 projection;
    if (orthographic) {
        // Size 10 with aspect 2 gives h = 10 and w = 20, a box 40 wide and 20 high.
        const float h = orthographicSize, w = h * a;
        projection = glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    } else {
        projection = glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
    }
    return projection * view;
}

const FieldTable& Projector::Fields() {
    static const FieldTable table{
        Field("enabled", &Projector::enabled),
        Field("orthographic", &Projector::orthographic),
        Field("orthographicSize", &Projector::orthographicSize).Above(0.0f),
        Field("fieldOfView", &Projector::fieldOfView).Within(1.0f, 179.0f),
        Field("aspectRatio", &Projector::aspectRatio).Above(0.0f),
        Field("nearClipPlane", &Projector::nearClipPlane),
        Field("farClipPlane", &Projector::farClipPlane),
        Field("ignoreLayers", &Projector::ignoreLayers).Read(ReadLayerMask),
        Field<Projector>("color", [](Projector& p) -> glm::vec4& { return p.material.color; }),
        AfterLoad<Projector>([](Projector& p, FieldReader& r) {
            // Compares two fields, so it runs once both are loaded. Equal planes fail too, since
            // the projection divides by their difference.
            if (p.farClipPlane <= p.nearClipPlane) r.Fail("farClipPlane", "must be beyond nearClipPlane");
        }),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(Projector, "Projector");

}  // namespace host
