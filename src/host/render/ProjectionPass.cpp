// ProjectionPass: render texture targets, the caster pass and the active projector.
#include "host/render/ProjectionPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Projection.h"
#include "host/render/Texture.h"

namespace host {

namespace {
// Locations 0 and 2 are per vertex and set up once by MeshOf; 3 to 7 are per instance and pointed
// at the shared instance buffer by RenderTarget for each run. The numbers here and there must
// change together.
const char* kCasterVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 i_model;  // locations 3 to 6
layout(location = 7) in float i_alpha;
uniform mat4 u_viewProj;
out vec2 v_uv;
out float v_alpha;
void main() {
    v_uv = a_uv;
    v_alpha = i_alpha;
    gl_Position = u_viewProj * i_model * vec4(a_pos, 1.0);
}
)";
// Coverage: the texture's alpha (when textured) times the colour's alpha; solid: 1.
const char* kCasterFragment = R"(
in vec2 v_uv;
in float v_alpha;
uniform sampler2D u_tex;
uniform int u_textured;
uniform int u_solid;
out vec4 o_color;
void main() {
    float c = u_solid == 1 ? 1.0 : v_alpha * (u_textured == 1 ? texture(u_tex, v_uv).a : 1.0);
    o_color = vec4(c, c, c, 1.0);
}
)";
}  // namespace

ProjectionPass::ProjectionPass() = default;

// Deletes GL objects by name, so the GL context must still be current. A name of 0 means the
// object was never made.
ProjectionPass::~ProjectionPass() {
    for (Target& t : m_targets) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.texture) glDeleteTextures(1, &t.texture);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    if (m_instanceBuffer) glDeleteBuffers(1, &m_instanceBuffer);
    for (CasterMesh& m : m_meshes) {
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
    }
}

// Frees the GL side of render textures that have left the registry. Ids are compared rather than
// addresses, because a new texture may reuse an old address. It runs from TargetOf, so a destroyed
// texture's GL objects stay until the next camera draws into a target. Erasing can move the
// remaining entries: don't hold a Target pointer across a call.
void ProjectionPass::DropStaleTargets() {
    const auto& live = RenderTexture::All();
    std::erase_if(m_targets, [&](Target& t) {
        const bool alive =
            std::any_of(live.begin(), live.end(), [&](const RenderTexture* r) { return r->id() == t.id; });
        if (alive) return false;
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.texture) glDeleteTextures(1, &t.texture);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        return true;
    });
}

// Returns the cached target for a render texture, or builds one if there is none or its
// description changed. Size, format and depth are fixed when a RenderTexture is constructed, so in
// practice a change of filterMode or wrapMode triggers the rebuild, and the old contents are lost
// with it.
ProjectionPass::Target* ProjectionPass::TargetOf(const RenderTexture& rt) {
    DropStaleTargets();
    const glm::ivec2 size(rt.width(), rt.height());
    const int format = static_cast<int>(rt.format()), filter = static_cast<int>(rt.filterMode),
              wrap = static_cast<int>(rt.wrapMode);
    auto it =
        std::find_if(m_targets.begin(), m_targets.end(), [&](const Target& t) { return t.id == rt.id(); });
    if (it != m_targets.end()) {
        if (it->size == size && it->format == format && it->depthBits == rt.depth() && it->filter == filter &&
            it->wrap == wrap)
            return &*it;
        if (it->fbo) glDeleteFramebuffers(1, &it->fbo);
        if (it->texture) glDeleteTextures(1, &it->texture);
        if (it->depth) glDeleteRenderbuffers(1, &it->depth);
        m_targets.erase(it);
    }
    Target t;
    t.id = rt.id();
    t.size = size;
    t.format = format;
    t.depthBits = rt.depth();
    t.filter = filter;
    t.wrap = wrap;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    if (rt.format() == RenderTextureFormat::R8)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists. GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete, so the filter has to be set explicitly.
    const GLint f = rt.filterMode == FilterMode::Bilinear ? GL_LINEAR : GL_NEAREST;
    const GLint w = rt.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    // The depth value only decides whether there is a depth buffer: 16 and 24 both get 24 bits
    // plus stencil.
    if (rt.depth() > 0) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    // An incomplete framebuffer is logged but its target is still cached, so the warning appears
    // once per build and not every frame.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        Log::Warning("render: the render texture '" + rt.name + "' cannot be drawn into (status " +
                     std::to_string(status) + ")");
    m_targets.push_back(t);
    return &m_targets.back();
}

const ProjectionPass::Target* ProjectionPass::FindTarget(uint64_t id) const {
    for (const Target& t : m_targets)
        if (t.id == id) return &t;
    return nullptr;
}

// Builds each primitive's buffers on first use, with a nonzero vao as the mark that they exist.
// The enum's value is the index into m_meshes, so a new PrimitiveType needs a slot there.
const ProjectionPass::CasterMesh& ProjectionPass::MeshOf(PrimitiveType type) {
    CasterMesh& m = m_meshes[static_cast<size_t>(type)];
    if (m.vao) return m;
    const MeshData data = BuildPrimitive(type);
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is recorded in the vertex array, so this must happen while m.vao
    // is bound; the draw call later relies on it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(data.indices.size());
    return m;
}

// Draws the scene's casters into the camera's render texture and returns the number of draw calls.
// Casters are collected and culled, sorted so that equal state is adjacent, uploaded in one buffer
// and drawn with one instanced call per run.
int ProjectionPass::RenderTarget(const Scene& scene, const Camera& camera, TextureCache& textures) {
    if (!camera.targetTexture) return 0;
    Target* target = TargetOf(*camera.targetTexture);
    if (!target->fbo) return 0;
    // Compiled on first use, so scenes without a camera that draws into a texture never pay for
    // it.
    if (!m_program) {
        m_program = std::make_unique<ShaderProgram>();
        m_program->Build("projection caster", kCasterVertex, kCasterFragment);
    }
    GLint previousFbo = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);

    glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
    glViewport(0, 0, target->size.x, target->size.y);
    // The scissor rectangle limits glClear as well as drawing, so one left on would keep part of
    // the target from being cleared.
    glDisable(GL_SCISSOR_TEST);
    // With other clear flags the old contents stay, and the max blending below can only raise
    // them.
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const glm::vec4& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | (target->depth ? GL_DEPTH_BUFFER_BIT : 0));
    }
    // Depth and facing don't matter for coverage: the maximum is the same in whatever order
    // surfaces arrive, and a quad seen from behind counts too.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Overlapping coverages of 0.4 and 0.7 leave 0.7 where adding would give 1.1. The background
    // takes part as well, so a clear colour of 0.5 would hide anything fainter. GL ignores the
    // blend factors for GL_MAX.
    glBlendEquation(GL_MAX);
    glBlendFunc(GL_ONE, GL_ONE);
    const glm::mat4 viewProj = camera.viewProjectionMatrix();
    // The box's planes (inward normals), for culling by bounding sphere.
    glm::vec4 planes[6];
    {
        // glm indexes columns, so the transpose makes t[i] row i of the matrix. Row 3 plus or
        // minus row 0 expresses -w <= x <= w, and rows 1 and 2 do the same for y and z. Dividing
        // by the normal's length makes a dot product a world distance that can be compared with a
        // radius.
        const glm::mat4 t = glm::transpose(viewProj);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    m_instances.clear();
    m_casters.clear();
    for (MeshRenderer* mr : MeshRenderer::All()) {
        const GameObject* o = mr->gameObject();
        if (!mr->enabled || !o || o->scene() != &scene || !o->activeInHierarchy()) continue;
        // One bit per layer: layer 5 tests bit 5, value 32. The & 31 keeps the shift inside the
        // 32-bit mask.
        if (!(camera.cullingMask & (1u << (o->layer() & 31)))) continue;
        const MeshFilter* mf = o->GetComponent<MeshFilter>();
        if (!mf) continue;
        const Material& mat = *mr->sharedMaterial();
        // Without a replacement shader each mesh is drawn as coverage, whatever its tag.
        ReplacementOutput output = ReplacementOutput::Coverage;
        if (camera.replacementShader) {
            const ReplacementOutput* match =
                camera.replacementShader->Match(mat.GetTag(camera.replacementTag));
            if (!match) continue;
            output = *match;
        }
        // The first three columns' lengths are the scale along each axis, and the largest sizes
        // the bounding sphere: scale (1, 3, 2) gives radius 3. The squares are compared so that
        // one root is enough.
        const glm::mat4 model = o->transform().localToWorldMatrix();
        // Every primitive fits in a sphere of radius 1 about its origin.
        const float radius = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                                 glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                                 glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
        const glm::vec4 centre(glm::vec3(model[3]), 1.0f);
        // Skipped only when the sphere lies wholly outside one plane. With radius 3, a centre 4
        // units outside gives -4 < -3 and is dropped; at 2 units outside it may still reach in and
        // is kept.
        if (std::any_of(std::begin(planes), std::end(planes),
                        [&](const glm::vec4& p) { return glm::dot(p, centre) < -radius; }))
            continue;
        const GLuint texture = mat.texture.empty() ? 0 : textures.Get(mat.texture).id();
        // The key below holds the mesh from bit 40 up, solid in bit 39, textured in bit 38 and the
        // 32-bit GL texture name at the bottom, where it cannot reach the flags. Mesh 2, solid and
        // untextured, is (2 << 40) | (1 << 39); the draw loop takes it apart with the same shifts.
        const bool solid = output == ReplacementOutput::Solid;
        // Textured casters keep their texture in the key (0 for none).
        const uint64_t key = (static_cast<uint64_t>(mf->mesh) << 40) | (static_cast<uint64_t>(solid) << 39) |
                             (mat.texture.empty() ? 0 : (uint64_t{1} << 38)) | texture;
        // The size is read before the push below, so it is the index this caster's instance is
        // about to get. Sorting moves the casters but not m_instances, and this index keeps the
        // two linked.
        m_casters.push_back({key, static_cast<uint32_t>(m_instances.size()), texture});
        m_instances.push_back({model, mat.color.a});
    }
    // Runs of one key; the larger coverage wins (max blending), so the order within a run is free.
    std::stable_sort(m_casters.begin(), m_casters.end(),
                     [](const Caster& a, const Caster& b) { return a.key < b.key; });
    // Afterwards m_sorted[i] belongs to m_casters[i], which lets the draw loop use a caster's
    // index as its place in the buffer.
    m_sorted.clear();
    for (const Caster& c : m_casters) m_sorted.push_back(m_instances[c.instance]);
    if (!m_sorted.empty()) {
        if (!m_instanceBuffer) glGenBuffers(1, &m_instanceBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        // Grows to twice the need and never shrinks: 100 instances against a capacity of 64 make
        // it 200, which then lasts until the 201st.
        if (m_sorted.size() > m_instanceCapacity) m_instanceCapacity = m_sorted.size() * 2;
        // Passing null asks for fresh storage, so the driver need not wait for earlier draws that
        // still read the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceCapacity * sizeof(CasterInstance)),
                     nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_sorted.size() * sizeof(CasterInstance)),
                        m_sorted.data());
    }
    glUseProgram(m_program->id());
    const GLint uTextured = m_program->Uniform("u_textured"), uSolid = m_program->Uniform("u_solid");
    glUniform1i(m_program->Uniform("u_tex"), 0);
    glUniformMatrix4fv(m_program->Uniform("u_viewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glActiveTexture(GL_TEXTURE0);
    int draws = 0;
    // Each pass takes one run of equal keys. For keys A, A, B the first has i = 0, j = 2 and draws
    // two instances, the second i = 2, j = 3 and draws one; the result is 2.
    for (size_t i = 0; i < m_casters.size();) {
        size_t j = i + 1;
        while (j < m_casters.size() && m_casters[j].key == m_casters[i].key) ++j;
        const uint64_t key = m_casters[i].key;
        const bool textured = (key >> 38) & 1;
        glUniform1i(uTextured, textured ? 1 : 0);
        glUniform1i(uSolid, (key >> 39) & 1 ? 1 : 0);
        // An untextured run can leave any texture bound, as the shader doesn't sample it.
        if (textured) glBindTexture(GL_TEXTURE_2D, m_casters[i].texture);
        // On first use MeshOf binds its own buffers and ends with no vertex array bound, so the
        // vertex array and instance buffer must be bound after it.
        const CasterMesh& mesh = MeshOf(static_cast<PrimitiveType>(key >> 40));
        glBindVertexArray(mesh.vao);
        // The run's instances, from its first one on.
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        // The draw call has no argument for a first instance, so the attribute pointers start at
        // the run: i = 2 begins two strides in. These pointers are stored in the mesh's vertex
        // array, which other runs share, so they are set again for each run.
        const size_t base = i * sizeof(CasterInstance);
        // A mat4 attribute takes four consecutive locations, one vec4 column each.
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(3 + c);
            glVertexAttribPointer(
                3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(CasterInstance),
                reinterpret_cast<void*>(base + offsetof(CasterInstance, model) + c * sizeof(glm::vec4)));
            // Divisor 1 advances the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(3 + c, 1);
        }
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(CasterInstance),
                              reinterpret_cast<void*>(base + offsetof(CasterInstance, alpha)));
        glVertexAttribDivisor(7, 1);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(j - i));
        ++draws;
        i = j;
    }
    glBindVertexArray(0);
    // The blend equation is global GL state; left at GL_MAX it would change later blended drawing.
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    // Set even if no caster was drawn: ActiveProjector accepts only targets that have been through
    // this pass.
    target->drawn = true;

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return draws;
}

// Picks the one projector to cast, the nearest to the viewer on the ground plane. It looks targets
// up without building them, so a projector only counts once RenderTarget has drawn its texture.
ProjectionPass::Cast ProjectionPass::ActiveProjector(const Scene& scene, const glm::vec3& viewer) const {
    Cast cast;
    float best = 0.0f;
    for (const Projector* p : Projector::All()) {
        const GameObject* o = p->gameObject();
        if (!p->enabled || !o || o->scene() != &scene || !o->activeInHierarchy()) continue;
        const RenderTexture* tex = p->material.GetTexture(Projector::ShadowTexProperty);
        const Target* target = tex ? FindTarget(tex->id()) : nullptr;
        if (!target || !target->drawn) continue;
        const glm::vec3 d = o->transform().position() - viewer;
        // Height is left out, and squares are enough for comparing: an offset of (3, 50, 4) gives
        // 25 and beats (6, 0, 0) with 36.
        const float distance = d.x * d.x + d.z * d.z;
        // best means nothing until a first projector is taken, hence the check of active. On a tie
        // the earlier one in the registry stays.
        if (cast.active && distance >= best) continue;
        best = distance;
        cast.active = true;
        cast.viewProjection = p->viewProjectionMatrix();
        cast.texture = target->texture;
        cast.color = p->material.color;
        cast.ignoreLayers = p->ignoreLayers;
    }
    return cast;
}

}  // namespace host
