// Renderer: world pass with instancing, glyph page uploads.
#include "host/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "host/anim/AnimationSystems.h"
#include "host/anim/ParticleSystem.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Text.h"

namespace host {

namespace {
const char* kWorldVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_m0;
layout(location = 4) in vec4 i_m1;
layout(location = 5) in vec4 i_m2;
layout(location = 6) in vec4 i_m3;
layout(location = 7) in vec3 i_n0;
layout(location = 8) in vec3 i_n1;
layout(location = 9) in vec3 i_n2;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_dissolveRow;
layout(location = 12) in float i_threshold;
uniform mat4 u_viewProj;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
#ifdef DISSOLVE
out float v_height;
flat out float v_threshold;
#endif
void main() {
    mat4 m = mat4(i_m0, i_m1, i_m2, i_m3);
    gl_Position = u_viewProj * (m * vec4(a_pos, 1.0));
    v_normal = mat3(i_n0, i_n1, i_n2) * a_normal;
    v_uv = a_uv;
    v_color = i_color;
#ifdef DISSOLVE
    v_height = dot(i_dissolveRow, vec4(a_pos, 1.0));
    v_threshold = i_threshold;
#endif
}
)";
const char* kWorldFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
#ifdef DISSOLVE
in float v_height;
flat in float v_threshold;
#endif
uniform sampler2D u_tex;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
#ifdef DISSOLVE
    if (v_height > v_threshold) discard;
#endif
    vec4 c = v_color;
#ifdef TEXTURED
    c *= texture(u_tex, v_uv);
#endif
#ifdef LIT
    vec3 n = normalize(v_normal);
#ifdef DISSOLVE
    // The cut opens the inside: light the inner faces as seen.
    if (!gl_FrontFacing) n = -n;
#endif
    float d = max(dot(n, u_lightDir), 0.0);
    c.rgb *= u_ambient + u_lightColor * d;
#endif
    o_color = c;
}
)";

// Particles: four vertices a particle, each carrying the particle's centre,
// edge and colour; the vertex's place in its four (gl_VertexID, as the
// indices count up from the run's first vertex) picks the corner, spread
// along the camera's right and up axes. Not instanced: a software
// rasteriser pays a fixed cost per instance, which swamps four vertices.
const char* kParticleVertex = R"(
layout(location = 0) in vec4 a_positionSize;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec3 u_right;
uniform vec3 u_up;
out vec4 v_color;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) - 0.5;
    vec3 p = a_positionSize.xyz + (u_right * corner.x + u_up * corner.y) * a_positionSize.w;
    gl_Position = u_viewProj * vec4(p, 1.0);
    v_color = a_color;
}
)";
const char* kParticleFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

constexpr float kNoThreshold = 3.0e38f;
// Sorts after every mesh key, so a run never mixes particles and meshes.
constexpr uint64_t kParticleKey = ~0ull;
}  // namespace

Renderer::Renderer() {
    for (int i = 0; i < PrimitiveTypeCount; ++i) {
        MeshData data = BuildPrimitive(static_cast<PrimitiveType>(i));
        GpuMesh& g = m_meshes[static_cast<size_t>(i)];
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        g.count = static_cast<GLsizei>(data.indices.size());
        for (GLuint loc = 3; loc <= 12; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
    }
    glBindVertexArray(0);
    glGenBuffers(1, &m_instanceBuffer);

    glGenVertexArrays(1, &m_particleVao);
    glGenBuffers(1, &m_particleIndices);
    glGenBuffers(1, &m_particleBuffer);
    glBindVertexArray(m_particleVao);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
}

Renderer::~Renderer() {
    for (auto& g : m_meshes) {
        if (g.ibo) glDeleteBuffers(1, &g.ibo);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
    }
    if (m_instanceBuffer) glDeleteBuffers(1, &m_instanceBuffer);
    if (m_particleBuffer) glDeleteBuffers(1, &m_particleBuffer);
    if (m_particleIndices) glDeleteBuffers(1, &m_particleIndices);
    if (m_particleVao) glDeleteVertexArrays(1, &m_particleVao);
    ReleaseTarget();
}

void Renderer::ReleaseTarget() {
    if (m_targetFbo) glDeleteFramebuffers(1, &m_targetFbo);
    if (m_targetColor) glDeleteTextures(1, &m_targetColor);
    if (m_targetDepth) glDeleteRenderbuffers(1, &m_targetDepth);
    m_targetFbo = m_targetColor = m_targetDepth = 0;
    m_targetSize = {0, 0};
}

void Renderer::SetRenderTarget(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        ReleaseTarget();
        return;
    }
    if (m_targetFbo && size == m_targetSize) return;
    ReleaseTarget();
    glGenTextures(1, &m_targetColor);
    glBindTexture(GL_TEXTURE_2D, m_targetColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &m_targetDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_targetDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &m_targetFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_targetFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_targetColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_targetDepth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Drawing at the full size is slower but still right.
        Log::Warning("render: no offscreen framebuffer of " + std::to_string(size.x) + " x " +
                     std::to_string(size.y) + " (status " + std::to_string(status) +
                     "); drawing at full size");
        ReleaseTarget();
        return;
    }
    m_targetSize = size;
}

void Renderer::BindTarget(glm::ivec4 windowView) {
    if (m_targetFbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_targetFbo);
        m_view = {0, 0, m_targetSize.x, m_targetSize.y};
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_view = windowView;
    }
}

void Renderer::ResolveTarget(glm::ivec4 windowView) {
    if (!m_targetFbo) return;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_targetFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_targetSize.x, m_targetSize.y, windowView.x, windowView.y,
                      windowView.x + windowView.z, windowView.y + windowView.w, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShaderProgram& Renderer::Program(unsigned variant) {
    auto& p = m_programs[variant];
    if (!p) {
        p = std::make_unique<ShaderProgram>();
        std::string defines;
        if (variant & Lit) defines += "#define LIT 1\n";
        if (variant & Textured) defines += "#define TEXTURED 1\n";
        if (variant & Dissolve) defines += "#define DISSOLVE 1\n";
        p->Build("world", kWorldVertex, kWorldFragment, defines);
        glUseProgram(p->id());
        glUniform1i(p->Uniform("u_tex"), 0);
    }
    return *p;
}

void Renderer::RenderWorld(const Scene& scene) {
    std::vector<const Camera*> cameras;
    for (const Camera* c : Camera::All()) {
        const GameObject* o = c->gameObject();
        if (c->enabled && o && o->scene() == &scene && o->activeInHierarchy()) cameras.push_back(c);
    }
    // Equal depths keep creation order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* c : cameras) RenderCamera(scene, *c);
}

void Renderer::RenderCamera(const Scene& scene, const Camera& camera) {
    ++m_stats.cameras;
    const glm::vec4 r = glm::clamp(camera.rect, glm::vec4(0.0f), glm::vec4(1.0f));
    const auto W = static_cast<float>(m_view.z), H = static_cast<float>(m_view.w);
    const GLint vx = m_view.x + static_cast<GLint>(std::lround(r.x * W));
    const GLint vy = m_view.y + static_cast<GLint>(std::lround(r.y * H));
    const auto vw = static_cast<GLsizei>(std::lround(std::min(r.z, 1.0f - r.x) * W));
    const auto vh = static_cast<GLsizei>(std::lround(std::min(r.w, 1.0f - r.y) * H));
    if (vw <= 0 || vh <= 0) return;
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const glm::vec4& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 viewProj = camera.projectionMatrix() * view;
    const glm::vec3 camPos = camera.transform()->position();
    const glm::vec3 camFwd = camera.transform()->forward();

    // Frustum planes (inward normals) from the view-projection rows, for culling by bounding sphere.
    glm::vec4 planes[6];
    {
        const glm::mat4 t = glm::transpose(viewProj);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }

    // Gather.
    m_instances.clear();
    m_items.clear();
    m_transparent.clear();
    std::vector<Item>& transparent = m_transparent;
    for (MeshRenderer* mr : MeshRenderer::All()) {
        GameObject* o = mr->gameObject();
        if (!mr->enabled || !o || o->scene() != &scene || !o->activeInHierarchy()) continue;
        if (!(camera.cullingMask & (1u << (o->layer() & 31)))) continue;
        const MeshFilter* mf = o->GetComponent<MeshFilter>();
        if (!mf) continue;
        auto& cache = mr->cache();
        const Transform& t = o->transform();
        if (cache.version != t.version() || cache.version == 0) {
            cache.model = t.localToWorldMatrix();
            glm::mat3 m3(cache.model);
            float det = glm::determinant(m3);
            cache.normal = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(m3)) : m3;
            cache.mirrored = det < 0.0f;
            cache.version = t.version();
            // Every primitive fits in a sphere of radius 1 about its origin (capsule and cylinder tips).
            cache.radius =
                std::sqrt(std::max({glm::dot(glm::vec3(cache.model[0]), glm::vec3(cache.model[0])),
                                    glm::dot(glm::vec3(cache.model[1]), glm::vec3(cache.model[1])),
                                    glm::dot(glm::vec3(cache.model[2]), glm::vec3(cache.model[2]))}));
        }
        const glm::vec4 centre(glm::vec3(cache.model[3]), 1.0f);
        bool outside = false;
        for (const auto& p : planes)
            if (glm::dot(p, centre) < -cache.radius) {
                outside = true;
                break;
            }
        if (outside) continue;
        const Material& mat = *mr->sharedMaterial();
        Instance inst;
        inst.model = cache.model;
        inst.n0 = cache.normal[0];
        inst.n1 = cache.normal[1];
        inst.n2 = cache.normal[2];
        inst.color = mat.color;
        inst.dissolveRow = glm::vec4(0, 1, 0, 0);
        inst.threshold = kNoThreshold;
        unsigned variant = mat.lit ? Lit : 0u;
        if (auto th = mat.DissolveThreshold()) {
            variant |= Dissolve;
            inst.threshold = *th;
            if (mr->dissolveSpace) {
                glm::mat4 toSpace = mr->dissolveSpace->transform().worldToLocalMatrix() * cache.model;
                inst.dissolveRow = glm::vec4(toSpace[0][1], toSpace[1][1], toSpace[2][1], toSpace[3][1]);
            }
        }
        GLuint tex = 0;
        if (!mat.texture.empty()) {
            variant |= Textured;
            tex = m_textures.Get(mat.texture).id();
        }
        uint64_t key = (static_cast<uint64_t>(mf->mesh) << 40) | (static_cast<uint64_t>(variant) << 36) |
                       (static_cast<uint64_t>(cache.mirrored) << 35) | static_cast<uint64_t>(tex);
        auto index = static_cast<uint32_t>(m_instances.size());
        m_instances.push_back(inst);
        if (mat.transparent || mat.color.a < 0.999f) {
            float depth = glm::dot(glm::vec3(cache.model[3]) - camPos, camFwd);
            transparent.push_back({key, depth, index, tex});
        } else {
            m_items.push_back({key, 0.0f, index, tex});
        }
    }
    GatherParticles(scene, camera, camPos, camFwd, transparent);
    if (m_instances.empty() && transparent.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    const size_t opaqueCount = m_items.size();
    m_items.insert(m_items.end(), transparent.begin(), transparent.end());

    // One upload of each stream, in drawing order: particles of neighbouring
    // systems end up side by side and draw as one run.
    m_sorted.clear();
    m_particles.clear();
    for (Item& item : m_items) {
        if (item.key != kParticleKey) {
            m_sorted.push_back(m_instances[item.instance]);
            item.instance = static_cast<uint32_t>(m_sorted.size() - 1);
            continue;
        }
        const auto first = static_cast<uint32_t>(m_particles.size());
        for (const Particle& p : m_particleSystems[item.instance]->particles()) {
            if (!(p.size > 0.0f && p.color.a > 0.0f)) continue;
            const glm::vec4 c = glm::clamp(p.color, 0.0f, 1.0f) * 255.0f + 0.5f;
            const ParticleVertex v{glm::vec4(p.position, p.size), glm::u8vec4(c)};
            m_particles.insert(m_particles.end(), 4, v);
        }
        item.instance = first / 4;
        item.texture = static_cast<GLuint>((m_particles.size() - first) / 4);
    }
    // Orphaning the old storage each frame spares the driver a wait for last frame's draws.
    auto upload = [](GLuint buffer, size_t& capacity, const void* data, size_t count, size_t size) {
        if (count == 0) return;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        if (count > capacity) capacity = count * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * size), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * size), data);
    };
    upload(m_instanceBuffer, m_instanceCapacity, m_sorted.data(), m_sorted.size(), sizeof(Instance));
    upload(m_particleBuffer, m_particleCapacity, m_particles.data(), m_particles.size(),
           sizeof(ParticleVertex));
    const glm::vec3 camRight = camera.transform()->right(), camUp = camera.transform()->up();

    const Scene* s = &scene;
    const Light* light = Light::Active(s);
    glm::vec3 lightDir(0, 1, 0), lightColor(0.0f), ambient(1.0f);
    if (light) {
        lightDir = -light->transform()->forward();
        lightColor = light->color * light->intensity;
        ambient = light->ambient;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const Item* items = m_items.data();
    // Opaque runs of one key, then transparent runs of consecutive equal keys.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (size_t i = 0; i < opaqueCount;) {
        size_t j = i + 1;
        while (j < opaqueCount && items[j].key == items[i].key) ++j;
        DrawRun(items + i, items + j, false, viewProj, lightDir, lightColor, ambient);
        i = j;
    }
    if (opaqueCount < m_items.size()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (size_t i = opaqueCount; i < m_items.size();) {
            size_t j = i + 1;
            if (items[i].key == kParticleKey) {
                uint32_t count = items[i].texture;
                for (; j < m_items.size() && items[j].key == kParticleKey; ++j) count += items[j].texture;
                DrawParticles(items[i].instance, count, viewProj, camRight, camUp);
                // The particle pass leaves face culling off; DrawRun sets it per run.
            } else {
                while (j < m_items.size() && items[j].key == items[i].key) ++j;
                DrawRun(items + i, items + j, true, viewProj, lightDir, lightColor, ambient);
            }
            i = j;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawRun(const Item* begin, const Item* end, bool, const glm::mat4& viewProj,
                       const glm::vec3& lightDir, const glm::vec3& lightColor, const glm::vec3& ambient) {
    const uint64_t key = begin->key;
    const auto mesh = static_cast<size_t>((key >> 40) & 0x7);
    const auto variant = static_cast<unsigned>((key >> 36) & 0x7);
    const bool mirrored = (key >> 35) & 1;
    ShaderProgram& p = Program(variant);
    glUseProgram(p.id());
    glUniformMatrix4fv(p.Uniform("u_viewProj"), 1, GL_FALSE, &viewProj[0][0]);
    if (variant & Lit) {
        glUniform3fv(p.Uniform("u_lightDir"), 1, &lightDir[0]);
        glUniform3fv(p.Uniform("u_lightColor"), 1, &lightColor[0]);
        glUniform3fv(p.Uniform("u_ambient"), 1, &ambient[0]);
    }
    if (variant & Textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, begin->texture);
    }
    // The view flips z, so front faces wind clockwise on screen (mirrored
    // objects the other way); a dissolving object shows its inside faces.
    if (variant & Dissolve)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glFrontFace(mirrored ? GL_CCW : GL_CW);

    const GpuMesh& g = m_meshes[mesh];
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const size_t base = static_cast<size_t>(begin->instance) * sizeof(Instance);
    auto at = [&](size_t field) { return reinterpret_cast<void*>(base + field); };
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, n0)));
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, n1)));
    glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, n2)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, dissolveRow)));
    glVertexAttribPointer(12, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, threshold)));
    const auto count = static_cast<GLsizei>(end - begin);
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, count);
    ++m_stats.drawCalls;
    m_stats.instances += count;
}

void Renderer::GatherParticles(const Scene& scene, const Camera& camera, const glm::vec3& camPos,
                               const glm::vec3& camFwd, std::vector<Item>& transparent) {
    m_particleSystems.clear();
    // Read only: drawing must not install the animation service in an engine that has none.
    const Engine* engine = Engine::Current();
    const AnimationSystems* anim = engine ? engine->GetService<AnimationSystems>() : nullptr;
    if (!anim) return;
    for (const ParticleSystem* ps : anim->particleSystems()) {
        if (!ps || ps->particleCount() == 0) continue;
        const GameObject* o = ps->gameObject();
        if (!o || o->scene() != &scene || !o->activeInHierarchy()) continue;
        if (!(camera.cullingMask & (1u << (o->layer() & 31)))) continue;
        const float depth = glm::dot(o->transform().position() - camPos, camFwd);
        transparent.push_back({kParticleKey, depth, static_cast<uint32_t>(m_particleSystems.size()), 0});
        m_particleSystems.push_back(ps);
    }
}

void Renderer::DrawParticles(uint32_t first, uint32_t count, const glm::mat4& viewProj,
                             const glm::vec3& right, const glm::vec3& up) {
    if (count == 0) return;
    if (!m_particleProgram) {
        m_particleProgram = std::make_unique<ShaderProgram>();
        m_particleProgram->Build("particles", kParticleVertex, kParticleFragment);
    }
    const ShaderProgram& p = *m_particleProgram;
    glUseProgram(p.id());
    glUniformMatrix4fv(p.Uniform("u_viewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(p.Uniform("u_right"), 1, &right[0]);
    glUniform3fv(p.Uniform("u_up"), 1, &up[0]);
    // Squares are seen from either side (a mirrored camera flips their winding).
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_particleVao);
    const size_t quads = m_particles.size() / 4;
    if (quads > m_particleIndexQuads) {
        // Two triangles a square, the same for every frame: grown, never rebuilt per frame.
        m_particleIndexQuads = quads * 2;
        std::vector<uint32_t> indices(m_particleIndexQuads * 6);
        for (size_t q = 0; q < m_particleIndexQuads; ++q) {
            const auto v = static_cast<uint32_t>(q * 4);
            const uint32_t quad[6] = {v, v + 1, v + 2, v + 2, v + 1, v + 3};
            std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_particleIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_particleBuffer);
    const size_t base = static_cast<size_t>(first) * 4 * sizeof(ParticleVertex);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(ParticleVertex, positionSize)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(base + offsetof(ParticleVertex, color)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT, nullptr);
    ++m_stats.drawCalls;
    m_stats.particles += static_cast<int>(count);
}

GLuint Renderer::GlyphPage(int page) {
    GlyphAtlas& atlas = TextEngine::Get().atlas();
    if (atlas.generation() != m_glyphGeneration) {
        m_glyphPages.clear();
        m_glyphGeneration = atlas.generation();
    }
    const auto& pages = atlas.pages();
    if (page < 0 || static_cast<size_t>(page) >= pages.size()) return m_textures.White().id();
    if (m_glyphPages.size() < pages.size()) m_glyphPages.resize(pages.size());
    auto& slot = m_glyphPages[static_cast<size_t>(page)];
    const auto& src = *pages[static_cast<size_t>(page)];
    int top = 0, bottom = 0;
    if (!slot.texture) {
        slot.texture = std::make_unique<Texture>();
        slot.texture->Allocate(GlyphAtlas::PageSize, GlyphAtlas::PageSize);
        slot.texture->Update(0, 0, GlyphAtlas::PageSize, GlyphAtlas::PageSize, src.rgba.data());
        atlas.TakeDirtyRows(page, top, bottom);
        slot.version = src.version;
    } else if (slot.version != src.version && atlas.TakeDirtyRows(page, top, bottom)) {
        slot.texture->Update(0, top, GlyphAtlas::PageSize, bottom - top + 1,
                             src.rgba.data() + static_cast<size_t>(top) * GlyphAtlas::PageSize * 4);
        slot.version = src.version;
    }
    return slot.texture->id();
}

}  // namespace host
