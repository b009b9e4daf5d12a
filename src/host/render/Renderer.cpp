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
#include "host/render/Projection.h"
#include "host/render/ProjectionPass.h"
#include "host/render/Text.h"
#include "host/ui/Canvas.h"

namespace host {

namespace {
// Draws a scene through its active cameras and brings the picture to the window. A frame runs
// BindTarget, RenderWorld, FinishWorld, the UI, then ResolveTarget, because BindTarget chooses
// which framebuffer the later steps draw into, scale or resolve. RenderCamera culls the registered
// renderers, packs each one's GL state into a sort key, uploads the instances in drawing order and
// lets DrawRun decode the key, one call per run. Particle systems join the depth-sorted
// transparent items but use their own vertex stream. GlyphPage keeps textures in step with the
// text atlas. A GL context must be current throughout.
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
layout(location = 12) in vec2 i_params;  // dissolve threshold, bevel radius
layout(location = 13) in vec3 a_bevel;
layout(location = 14) in float a_ao;
uniform mat4 u_viewProj;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
out float v_ao;
#ifdef DISSOLVE
out float v_height;
flat out float v_threshold;
#endif
void main() {
    mat4 m = mat4(i_m0, i_m1, i_m2, i_m3);
    // Rounded meshes: the edge radius is in world units whatever the scale,
    // and never more than a fraction of the smallest side.
    vec3 s = max(vec3(length(i_m0.xyz), length(i_m1.xyz), length(i_m2.xyz)), vec3(1e-6));
    float r = min(i_params.y, 0.18 * min(s.x, min(s.y, s.z)));
    vec3 local = a_pos + a_bevel * (r / s);
    vec4 world = m * vec4(local, 1.0);
    gl_Position = u_viewProj * world;
    v_world = world.xyz;
    v_normal = mat3(i_n0, i_n1, i_n2) * a_normal;
    v_uv = a_uv;
    v_color = i_color;
#ifdef LIT
    // Colours are authored in sRGB: lit surfaces work in linear light (a
    // power of 2, close to sRGB's curve and cheap to undo per pixel).
    v_color.rgb *= i_color.rgb;
#endif
    v_ao = a_ao;
#ifdef DISSOLVE
    v_height = dot(i_dissolveRow, vec4(local, 1.0));
    v_threshold = i_params.x;
#endif
}
)";
// HoleLight follows the ray to the light up to the rim. Example: a point 2 below the rim at the
// centre of a pit of half size 1, light direction (0.6, 0.8, 0) and softness 1. t is 2 / 0.8 =
// 2.5, the ray leaves the centre by 1.5, 0.5 outside the opening; soft is 0.875 and about 12% of
// the key light is left. Lit colours are squared on the way in and square-rooted at the end, so
// light is added in linear terms.
const char* kWorldFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
in float v_ao;
#ifdef DISSOLVE
in float v_height;
flat in float v_threshold;
#endif
uniform sampler2D u_tex;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_groundAmbient;
uniform int u_holeCount;
uniform vec4 u_holes[2];      // centre x, z; half size x, z
uniform vec2 u_holeRims[2];   // rim height, softness
uniform int u_projCount;      // 1: this run receives the projector
uniform mat4 u_projViewProj;
uniform sampler2D u_projTex;
uniform vec4 u_projColor;     // the shade's colour, alpha its strength
out vec4 o_color;

// How much of the projector's shade falls on a point (0 outside its box).
float Projected(vec3 p) {
    if (u_projCount == 0) return 0.0;
    vec4 c = u_projViewProj * vec4(p, 1.0);
    vec3 q = c.xyz / c.w;
    if (any(greaterThan(abs(q), vec3(1.0)))) return 0.0;
    return texture(u_projTex, q.xy * 0.5 + 0.5).r * u_projColor.a;
}

// How much key light (x) and sky (y) reach a point inside a pit.
vec2 HoleLight(vec3 p, vec3 l) {
    vec2 k = vec2(1.0);
    for (int i = 0; i < u_holeCount; ++i) {
        vec2 q = p.xz - u_holes[i].xy;
        vec2 half_ = u_holes[i].zw;
        float below = u_holeRims[i].x - p.y;
        if (below <= 0.0 || any(greaterThan(abs(q), half_ + 0.02))) continue;
        // Follow the ray to the light up to the rim's height: outside the
        // opening there, the rim hides the light. The edge widens with the
        // distance travelled, as a real penumbra does.
        float t = below / max(l.y, 0.1);
        vec2 e = abs(q + l.xz * t) - half_;
        float soft = u_holeRims[i].y * (0.5 + 0.15 * t);
        k.x *= 1.0 - smoothstep(-soft, soft, max(e.x, e.y));
        // Walls hide part of the sky near them, more so deeper down.
        vec2 w = half_ - abs(q);
        float nearWall = exp(-max(min(w.x, w.y), 0.0) / 1.5);
        k.y *= 1.0 - 0.45 * nearWall * clamp(below / 2.0, 0.0, 1.0);
    }
    return k;
}

void main() {
#ifdef DISSOLVE
    if (v_height > v_threshold) discard;
#endif
    vec4 c = v_color;
#ifdef TEXTURED
    vec4 t = texture(u_tex, v_uv);
#ifdef LIT
    t.rgb *= t.rgb;
#endif
    c *= t;
#endif
#ifdef LIT
    vec3 n = normalize(v_normal);
#ifdef DISSOLVE
    // The cut opens the inside: light the inner faces as seen.
    if (!gl_FrontFacing) n = -n;
#endif
    vec3 base = c.rgb;
    vec2 hole = HoleLight(v_world, u_lightDir);
    float sun = max(dot(n, u_lightDir), 0.0) * hole.x;
    vec3 sky = mix(u_groundAmbient, u_ambient, n.y * 0.5 + 0.5) * hole.y;
    vec3 lin = base * (sky * v_ao + u_lightColor * sun * (0.4 + 0.6 * v_ao));
    lin *= mix(vec3(1.0), u_projColor.rgb, Projected(v_world));
    c.rgb = sqrt(clamp(lin, 0.0, 1.0));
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
// The four corners of a square carry the same colour, so interpolation leaves it flat; the
// blending set in RenderCamera applies its alpha.
const char* kParticleFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// Edge smoothing after the frame is drawn (world and UI): where the
// brightness changes sharply, the pixel is blended along the edge's
// direction (found from the four diagonal neighbours), up to a few texels
// out; flat areas keep their pixel. A full-screen triangle from gl_VertexID.
const char* kPostVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Contrast decides the cost. With brightness from 0.50 to 0.53 the spread of 0.03 is under
// max(0.04, 0.053), so the pixel is kept; from 0.5 to 0.9 it is blended. The direction is limited
// to 6 texels and the outer samples sit at half of it, 3 texels away. The wide blend b is dropped
// for the narrow a when its brightness leaves the range of the neighbours, a sign that it reached
// across another edge.
const char* kPostFragment = R"(
in vec2 v_uv;
uniform sampler2D u_src;
uniform vec2 u_texel;
uniform bool u_scaled;
out vec4 o_color;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    // The pixel and its four diagonal neighbours, unfiltered (cheap); only
    // pixels on an edge read more.
    ivec2 p = ivec2(v_uv / u_texel);
    ivec2 top = textureSize(u_src, 0) - 1;
    // Scaling up, flat areas are filtered, not repeated texels.
    vec3 m = u_scaled ? texture(u_src, v_uv).rgb : texelFetch(u_src, p, 0).rgb;
    float nw = Luma(texelFetch(u_src, clamp(p + ivec2(-1, 1), ivec2(0), top), 0).rgb);
    float ne = Luma(texelFetch(u_src, clamp(p + ivec2(1, 1), ivec2(0), top), 0).rgb);
    float sw = Luma(texelFetch(u_src, clamp(p + ivec2(-1, -1), ivec2(0), top), 0).rgb);
    float se = Luma(texelFetch(u_src, clamp(p + ivec2(1, -1), ivec2(0), top), 0).rgb);
    float lm = Luma(m);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.1)) {
        o_color = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -6.0, 6.0) * u_texel;
    vec2 uv = (vec2(p) + 0.5) * u_texel;
    vec3 a = 0.5 * (texture(u_src, uv - dir * (1.0 / 6.0)).rgb + texture(u_src, uv + dir * (1.0 / 6.0)).rgb);
    vec3 b = 0.5 * a + 0.25 * (texture(u_src, uv - dir * 0.5).rgb + texture(u_src, uv + dir * 0.5).rgb);
    float lb = Luma(b);
    o_color = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

constexpr float kNoThreshold = 3.0e38f;
// Rounded shapes whose bounding sphere's radius is under this many pixels are drawn plain.
constexpr float kPlainBelowPixels = 10.0f;

// Declared ahead because the destructor uses the release function before its definition; reopening
// the unnamed namespace further down continues the same one.
bool MakeTextureTarget(glm::ivec2 size, GLuint& fbo, GLuint& color, GLuint& depth);
void ReleaseTextureTarget(GLuint& fbo, GLuint& color, GLuint& depth);

// A renderer's own steady shade of its material's colour: brighter or darker
// by up to `amount`, with a faint warm or cool shift.
glm::vec4 Vary(glm::vec4 color, float amount, uint32_t serial) {
    // Scrambles the serial so that neighbouring serials get unrelated shades. The result depends
    // on nothing else, so an object keeps its shade from frame to frame.
    uint32_t h = serial * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    // The low 16 bits give brightness and the high 16 bits warmth, each mapped from 0..65535 to
    // -1..1.
    const float a = static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
    const float b = static_cast<float>(h >> 16) / 32767.5f - 1.0f;
    // With amount 0.1 the factor runs from 0.9 to 1.1. At b = 1 red is further scaled by 1.035 and
    // blue by 0.965; at b = -1 the other way round.
    const float k = 1.0f + amount * a;
    const glm::vec3 warm(1.0f + 0.35f * amount * b, 1.0f, 1.0f - 0.35f * amount * b);
    return {glm::clamp(glm::vec3(color) * k * warm, 0.0f, 1.0f), color.a};
}
// Sorts after every mesh key, so a run never mixes particles and meshes.
constexpr uint64_t kParticleKey = ~0ull;
}  // namespace

// Uploads each primitive once into its own vertex array. The attribute locations here must match
// the layout lines of kWorldVertex.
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
        glEnableVertexAttribArray(13);
        glVertexAttribPointer(13, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, bevel)));
        glEnableVertexAttribArray(14);
        glVertexAttribPointer(14, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, ao)));
        // The vertex array records the element buffer binding, so this must happen while g.vao is
        // bound; DrawRun then needs only the vertex array to find its indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        g.count = static_cast<GLsizei>(data.indices.size());
        // Locations 3 to 12 advance once per instance. Their pointers are left to DrawRun, because
        // they depend on where a run starts in the shared instance buffer.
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
    // Only the enabled state is stored now; DrawParticles sets the pointers and the index buffer,
    // whose size is not known yet.
    glBindVertexArray(m_particleVao);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
}

// Needs the GL context still current. Ids of zero mark objects that were not made and are skipped.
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
    ReleaseMultisample();
    ReleaseTextureTarget(m_postFbo, m_postColor, m_postDepth);
}

namespace {
// A framebuffer drawing into a colour texture (linear filtering, clamped)
// with a depth and stencil buffer. False (and nothing made) when incomplete.
bool MakeTextureTarget(glm::ivec2 size, GLuint& fbo, GLuint& color, GLuint& depth) {
    // The caller's ids should be zero or already released, since they are overwritten. Afterwards
    // a nonzero fbo means a usable target, which the rest of the class relies on.
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete when sampled. Linear filtering also serves the scaling in the smoothing pass.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Framebuffer 0 is left bound whether or not this succeeds, so a caller that wants to draw
    // into the new one must bind it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Warning("render: no offscreen framebuffer of " + std::to_string(size.x) + " x " +
                 std::to_string(size.y) + " (status " + std::to_string(status) + ")");
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
    // Zeroed ids tell callers that nothing exists, and keep a later release from deleting these
    // names again.
    fbo = color = depth = 0;
    return false;
}

// Skips ids of zero and zeroes the rest, so calling it twice, or before anything was made, does
// nothing.
void ReleaseTextureTarget(GLuint& fbo, GLuint& color, GLuint& depth) {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
}
}  // namespace

void Renderer::ReleaseTarget() {
    ReleaseTextureTarget(m_targetFbo, m_targetColor, m_targetDepth);
    m_targetSize = {0, 0};
}

void Renderer::SetRenderTarget(glm::ivec2 size) {
    // A size with either side zero or negative means no separate target: the view is then drawn at
    // the window's own size.
    if (size.x <= 0 || size.y <= 0) {
        ReleaseTarget();
        return;
    }
    // RenderHost::ApplyLayout calls this at every layout, often with the same size; the test
    // avoids making the buffers anew.
    if (m_targetFbo && size == m_targetSize) return;
    ReleaseTarget();
    // Without one, drawing at the full size is slower but still right.
    if (MakeTextureTarget(size, m_targetFbo, m_targetColor, m_targetDepth)) m_targetSize = size;
}

void Renderer::SetPostAntiAliasing(bool on) {
    // Turning it on makes nothing yet; EnsurePost does that when the size is known. It also allows
    // a new try after an earlier failure.
    m_postWanted = on;
    if (!on) ReleaseTextureTarget(m_postFbo, m_postColor, m_postDepth);
}

bool Renderer::EnsurePost(glm::ivec2 size) {
    if (!m_postWanted || size.x <= 0 || size.y <= 0) return false;
    // m_postSize counts only while m_postFbo is nonzero; the release below does not reset it.
    if (m_postFbo && size == m_postSize) return true;
    ReleaseTextureTarget(m_postFbo, m_postColor, m_postDepth);
    if (!MakeTextureTarget(size, m_postFbo, m_postColor, m_postDepth)) {
        // Dropping the wish keeps a failing size from being tried, and logged, again every frame.
        m_postWanted = false;
        return false;
    }
    m_postSize = size;
    return true;
}

void Renderer::SetWorldScale(float scale) {
    // Zero stands for automatic. Negative, NaN and infinite values end there too, while 0.1 is
    // raised to 0.25 and 3 is lowered to 1.
    m_worldScaleSetting = scale > 0.0f && std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 0.0f;
}

glm::ivec2 Renderer::WorldSize(glm::ivec2 size) const {
    float scale = m_worldScaleSetting;
    if (scale <= 0.0f) {
        const double pixels = static_cast<double>(size.x) * static_cast<double>(size.y);
        // The budget is an area, so each side shrinks by the square root: a view with four times
        // kWorldPixels gets 0.5 per side and then holds exactly the budget. Smaller views keep
        // their full size.
        scale = pixels > kWorldPixels ? static_cast<float>(std::sqrt(kWorldPixels / pixels)) : 1.0f;
    }
    if (scale >= 1.0f) return size;
    // A thin view could round to nothing, so each side keeps at least one pixel.
    return glm::max(glm::ivec2(glm::round(glm::vec2(size) * scale)), glm::ivec2(1));
}

// Reads source and writes the rectangle `to` of toFramebuffer, which must not have source
// attached. The destination stays bound afterwards, and FinishWorld counts on this for the UI that
// follows.
void Renderer::DrawPost(GLuint source, glm::ivec2 sourceSize, GLuint toFramebuffer, glm::ivec4 to) {
    if (!m_postProgram) {
        m_postProgram = std::make_unique<ShaderProgram>();
        m_postProgram->Build("edge smoothing", kPostVertex, kPostFragment);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, toFramebuffer);
    glViewport(to.x, to.y, to.z, to.w);
    // The pass replaces every pixel of its rectangle, so the depth test, blending and culling left
    // over from the world must not interfere.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_postProgram->id());
    glUniform1i(m_postProgram->Uniform("u_src"), 0);
    const glm::vec2 texel = 1.0f / glm::vec2(sourceSize);
    glUniform2fv(m_postProgram->Uniform("u_texel"), 1, &texel[0]);
    // Flat areas are sampled with filtering only when the sizes differ: a 960 x 540 world shown at
    // 1280 x 720 sets 1, equal sizes read the texel exactly.
    glUniform1i(m_postProgram->Uniform("u_scaled"), sourceSize.x != to.z || sourceSize.y != to.w ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(m_particleVao);  // any vertex array: the triangle comes from gl_VertexID
    // Vertex ids 0, 1 and 2 become clip positions (-1, -1), (3, -1) and (-1, 3), one triangle that
    // covers the whole viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void Renderer::SetMultisample(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Where the driver allows 8 samples, a wish for 16 becomes 8. A single sample smooths nothing,
    // so 1 is treated as 0 below.
    m_samplesWanted = std::clamp(samples, 0, std::max(most, 0));
    if (m_samplesWanted < 2) m_samplesWanted = 0;
    // m_samples is the count the present buffers were made with. On a mismatch they are freed here
    // and made anew by EnsureMultisample.
    if (m_samplesWanted != m_samples) ReleaseMultisample();
}

void Renderer::ReleaseMultisample() {
    if (m_msaaFbo) glDeleteFramebuffers(1, &m_msaaFbo);
    if (m_msaaColor) glDeleteRenderbuffers(1, &m_msaaColor);
    if (m_msaaDepth) glDeleteRenderbuffers(1, &m_msaaDepth);
    m_msaaFbo = m_msaaColor = m_msaaDepth = 0;
    m_msaaSize = {0, 0};
    m_samples = 0;
}

bool Renderer::EnsureMultisample(glm::ivec2 size) {
    if (m_samplesWanted == 0 || size.x <= 0 || size.y <= 0) {
        ReleaseMultisample();
        return false;
    }
    // Buffers are reused while both size and sample count still match, the usual case from frame
    // to frame.
    if (m_msaaFbo && size == m_msaaSize && m_samples == m_samplesWanted) return true;
    ReleaseMultisample();
    glGenRenderbuffers(1, &m_msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samplesWanted, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &m_msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaaDepth);
    // The depth buffer needs the same sample count as the colour buffer, or the framebuffer is
    // incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samplesWanted, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &m_msaaFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_msaaDepth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("render: no " + std::to_string(m_samplesWanted) + "x multisampled framebuffer (status " +
                     std::to_string(status) + "); drawing without anti-aliasing");
        ReleaseMultisample();
        // With the wish gone, BindTarget moves on to its next choice in this same frame, and later
        // frames do not try again.
        m_samplesWanted = 0;
        return false;
    }
    m_msaaSize = size;
    m_samples = m_samplesWanted;
    return true;
}

// Tries multisampling, then the smoothing buffer, then the reduced target, then the window.
// Framebuffers of the renderer's own start at (0, 0), while the window's view keeps its letterbox
// offset. Example: with a window view of (0, 60, 1280, 720) and a 960 x 540 world, m_view is (0,
// 0, 960, 540) and m_finalView is the window view.
void Renderer::BindTarget(glm::ivec4 windowView) {
    const glm::ivec2 size = m_targetFbo ? m_targetSize : glm::ivec2(windowView.z, windowView.w);
    m_worldApart = false;
    if (EnsureMultisample(size)) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFbo);
        m_view = {0, 0, size.x, size.y};
    } else if (EnsurePost(WorldSize(size))) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_postFbo);
        m_view = {0, 0, m_postSize.x, m_postSize.y};
        m_worldApart = true;
        m_finalView = m_targetFbo ? glm::ivec4(0, 0, m_targetSize.x, m_targetSize.y) : windowView;
    } else if (m_targetFbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_targetFbo);
        m_view = {0, 0, m_targetSize.x, m_targetSize.y};
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_view = windowView;
    }
}

void Renderer::FinishWorld() {
    // The flag makes this a one-time step per frame: ResolveTarget calls it again, and a second
    // pass would paint the bare world over the UI.
    if (!m_worldApart) return;
    m_worldApart = false;
    // Smooths the edges and scales up in one pass; the UI then draws on top.
    DrawPost(m_postColor, m_postSize, m_targetFbo, m_finalView);
    // From here on the view is the final one, so what is drawn next uses full-size pixels.
    m_view = m_finalView;
    glViewport(m_view.x, m_view.y, m_view.z, m_view.w);
}

void Renderer::ResolveTarget(glm::ivec4 windowView) {
    // Blits are clipped by the scissor box as well, so one left over from the UI would cut the
    // picture.
    glDisable(GL_SCISSOR_TEST);
    FinishWorld();  // when the caller drew no UI after the world
    if (m_msaaFbo) {
        // Averages the samples into the target (or the window's game view) of the same size.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_targetFbo);
        const glm::ivec4 to = m_targetFbo ? glm::ivec4(0, 0, m_targetSize.x, m_targetSize.y) : windowView;
        // A blit from a multisampled framebuffer may not scale, so both rectangles must match;
        // BindTarget made the buffer in the size of this destination.
        glBlitFramebuffer(0, 0, m_msaaSize.x, m_msaaSize.y, to.x, to.y, to.x + to.z, to.y + to.w,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Second stage of the chain: whichever path filled the reduced target, it is now stretched
    // into the window's view, for example 800 x 450 to 1600 x 900.
    if (m_targetFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_targetFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, m_targetSize.x, m_targetSize.y, windowView.x, windowView.y,
                          windowView.x + windowView.z, windowView.y + windowView.w, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
    // The window's framebuffer is left bound, which suits what is drawn after the frame, such as
    // the debug overlay.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShaderProgram& Renderer::Program(unsigned variant) {
    // Compiled on first use and kept, so the first object with a new mix of lit, textured and
    // dissolving costs a shader build during that frame.
    auto& p = m_programs[variant];
    if (!p) {
        p = std::make_unique<ShaderProgram>();
        std::string defines;
        if (variant & Lit) defines += "#define LIT 1\n";
        if (variant & Textured) defines += "#define TEXTURED 1\n";
        if (variant & Dissolve) defines += "#define DISSOLVE 1\n";
        p->Build("world", kWorldVertex, kWorldFragment, defines);
        glUseProgram(p->id());
        // A uniform's value belongs to its program, so the texture unit is set once here and not
        // per draw.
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
    // Comes before the cameras, because RenderCamera skips the models marked here; the UI pass
    // draws them.
    FindCanvasModels(scene);
    for (const Camera* c : cameras) RenderCamera(scene, *c);
}

void Renderer::FindCanvasModels(const Scene& scene) {
    // A new pass number outdates every earlier mark at once, so no renderer's mark has to be
    // cleared.
    ++m_canvasPass;
    m_canvasModels.clear();
    for (MeshRenderer* mr : MeshRenderer::All()) {
        const GameObject* o = mr->gameObject();
        // Forms live on the UI layer, and so do the models they show: the test spares the world's renderers a walk.
        if (!mr->enabled || !o || o->layer() != Layers::UI || o->scene() != &scene || !o->activeInHierarchy())
            continue;
        // The walk goes on to the top of the tree and keeps the last canvas found, so for nested
        // canvases the outermost one decides.
        const ui::Canvas* root = nullptr;
        for (const GameObject* p = o; p; p = p->parent())
            if (const auto* c = p->GetComponent<ui::Canvas>()) root = c;
        if (!root || !root->enabled() || root->renderMode() == ui::RenderMode::ScreenSpaceOverlay ||
            !dynamic_cast<const Camera*>(root->eventCamera()))
            continue;
        // Only models that the UI pass can draw are marked. One under an overlay canvas, or under
        // a canvas without a Camera, stays with the world pass.
        mr->cache().canvasPass = m_canvasPass;
        m_canvasModels.push_back({root, mr});
    }
}

void Renderer::RenderModels(const Scene& scene, const Camera& camera,
                            const std::vector<MeshRenderer*>& models) {
    if (models.empty()) return;
    // While this is set, RenderCamera draws just this list: it clears only depth, looks for no
    // projector and gathers no particles. It must be reset afterwards, or the next world camera
    // would draw the list in place of the scene.
    m_modelList = &models;
    RenderCamera(scene, camera);
    m_modelList = nullptr;
}

void Renderer::RenderCamera(const Scene& scene, const Camera& camera) {
    ++m_stats.cameras;
    // A camera with a target texture goes to the projection pass and leaves the view untouched.
    if (camera.targetTexture) {
        m_stats.drawCalls += m_projection->RenderTarget(scene, camera, m_textures);
        return;
    }
    // The camera's part of the view in fractions, cut at the view's edge. In a 1280 x 720 view, a
    // rect of (0.5, 0, 0.8, 1) starts at x = 640 and is min(0.8, 0.5) of the width, 640 pixels.
    const glm::vec4 r = glm::clamp(camera.rect, glm::vec4(0.0f), glm::vec4(1.0f));
    const auto W = static_cast<float>(m_view.z), H = static_cast<float>(m_view.w);
    const GLint vx = m_view.x + static_cast<GLint>(std::lround(r.x * W));
    const GLint vy = m_view.y + static_cast<GLint>(std::lround(r.y * H));
    const auto vw = static_cast<GLsizei>(std::lround(std::min(r.z, 1.0f - r.x) * W));
    const auto vh = static_cast<GLsizei>(std::lround(std::min(r.w, 1.0f - r.y) * H));
    if (vw <= 0 || vh <= 0) return;
    glViewport(vx, vy, vw, vh);
    // The viewport does not limit glClear, the scissor box does; without it a camera with a part
    // of the view would clear all of it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    // Only depth is cleared for listed models, so they appear on top of what the UI has already
    // drawn.
    if (m_modelList) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::SolidColor) {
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
        // glm stores columns, so the transpose makes the rows addressable. Row 3 plus row 0 gives
        // w + x, which is not negative for points right of the left plane; the other five follow
        // the same pattern.
        const glm::mat4 t = glm::transpose(viewProj);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With unit normals, the dot product with a point is a distance in world units and can be
        // compared with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }

    // Pixels a unit at clip depth w = 1 spans (the projection's vertical scale), for the plain-shape rule.
    const float pixelsPerUnit = std::abs(camera.projectionMatrix()[1][1]) * 0.5f * static_cast<float>(vh);

    // What lit surfaces receive from a projector, and who is spared.
    const ProjectionPass::Cast cast =
        m_modelList ? ProjectionPass::Cast{} : m_projection->ActiveProjector(scene, camPos);

    // Gather.
    m_instances.clear();
    // These vectors are members so that their capacity survives from frame to frame.
    m_items.clear();
    m_transparent.clear();
    std::vector<Item>& transparent = m_transparent;
    for (MeshRenderer* mr : m_modelList ? *m_modelList : MeshRenderer::All()) {
        GameObject* o = mr->gameObject();
        if (!mr->enabled || !o || o->scene() != &scene || !o->activeInHierarchy()) continue;
        // Models in forms are the UI pass's.
        if (!m_modelList && m_canvasPass != 0 && mr->cache().canvasPass == m_canvasPass) continue;
        // The mask keeps the shift within 32 bits, where a larger one would be undefined.
        if (!(camera.cullingMask & (1u << (o->layer() & 31)))) continue;
        // Shadow casters are drawn only into their projector's texture.
        if (o->layer() == Layers::Shadow) continue;
        const MeshFilter* mf = o->GetComponent<MeshFilter>();
        if (!mf) continue;
        auto& cache = mr->cache();
        const Transform& t = o->transform();
        // Matrices are worked out anew only when the transform has changed, so further cameras
        // reuse them. Version 0 marks a cache that has not been filled.
        if (cache.version != t.version() || cache.version == 0) {
            cache.model = t.localToWorldMatrix();
            glm::mat3 m3(cache.model);
            float det = glm::determinant(m3);
            // The inverse transpose keeps normals at right angles to stretched surfaces: a scale
            // of (2, 1, 1) multiplies the normal's x by 0.5. A flattened object has no inverse, so
            // its plain matrix is used.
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
        // Only a sphere wholly behind one plane is dropped: at radius 1, a distance of -1.5 culls
        // and -0.5 does not. Near the frustum's corners some unseen objects still pass, which
        // costs time but loses nothing.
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
        if (mat.variation > 0.0f) inst.color = Vary(mat.color, mat.variation, mr->serial());
        // The shader takes the height as dot(row, position), so this default row reads the
        // object's own local y.
        inst.dissolveRow = glm::vec4(0, 1, 0, 0);
        // The vertex shader divides the bevel by the scale, keeping it in world units: a bevel of
        // 0.1 on a box scaled by 4 along x is moved 0.025 locally, which the model matrix turns
        // back into 0.1.
        inst.params = {kNoThreshold, mat.bevel};
        unsigned variant = mat.lit ? Lit : 0u;
        // dissolveFrom lends another renderer's threshold, so several parts can vanish together.
        // If that object has no MeshRenderer, the renderer's own material decides.
        const Material* cut = &mat;
        if (mr->dissolveFrom)
            if (const auto* from = mr->dissolveFrom->GetComponent<MeshRenderer>())
                cut = from->sharedMaterial().get();
        if (auto th = cut->DissolveThreshold()) {
            variant |= Dissolve;
            inst.params.x = *th;
            if (mr->dissolveSpace) {
                // Taking the second row of the combined matrix makes the height the y in
                // dissolveSpace, so objects sharing that space are cut at one common plane,
                // however they are turned.
                glm::mat4 toSpace = mr->dissolveSpace->transform().worldToLocalMatrix() * cache.model;
                inst.dissolveRow = glm::vec4(toSpace[0][1], toSpace[1][1], toSpace[2][1], toSpace[3][1]);
            }
        }
        GLuint tex = 0;
        if (!mat.texture.empty()) {
            variant |= Textured;
            tex = m_textures.Get(mat.texture).id();
        }
        // Part of the key, because the projector is switched per draw call: lit objects on an
        // ignored layer must not share a run with those that receive it.
        const bool receives = cast.active && mat.lit && !(cast.ignoreLayers & (1u << (o->layer() & 31)));
        // A rounded shape a few pixels across shows no chamfer: the plain one looks the same for a
        // fraction of the triangles (hundreds of thrown pieces are such).
        PrimitiveType mesh = mf->mesh;
        if (mesh == PrimitiveType::RoundedBox || mesh == PrimitiveType::RoundedCylinder) {
            // The clip w of the centre, its distance for a perspective camera. At 360 pixels per
            // unit a radius of 0.5 spans 9 pixels at w = 20 and is drawn plain, but 18 at w = 10
            // and stays rounded. A centre behind the camera keeps the rounded shape.
            const float w =
                glm::dot(glm::vec4(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]), centre);
            if (w > 0.0f && cache.radius * pixelsPerUnit < kPlainBelowPixels * w)
                mesh = mesh == PrimitiveType::RoundedBox ? PrimitiveType::Box : PrimitiveType::Cylinder;
        }
        // Packs all state a draw call depends on: mesh from bit 40, variant in bits 36 to 38,
        // mirrored 35, receives 34, texture id in the low 32. Mesh 2, variant 1 and texture 7 give
        // 0x21000000007. DrawRun unpacks the same places and reads four bits of mesh, so a change
        // here must be made there too.
        uint64_t key = (static_cast<uint64_t>(mesh) << 40) | (static_cast<uint64_t>(variant) << 36) |
                       (static_cast<uint64_t>(cache.mirrored) << 35) |
                       (static_cast<uint64_t>(receives) << 34) | static_cast<uint64_t>(tex);
        auto index = static_cast<uint32_t>(m_instances.size());
        m_instances.push_back(inst);
        // An alpha barely below 1 still counts as opaque, which spares it the sorted, blended
        // path.
        if (mat.transparent || mat.color.a < 0.999f) {
            float depth = glm::dot(glm::vec3(cache.model[3]) - camPos, camFwd);
            transparent.push_back({key, depth, index, tex});
        } else {
            m_items.push_back({key, glm::dot(glm::vec3(cache.model[3]) - camPos, camFwd), index, tex});
        }
    }
    // Particles are added before the emptiness test, so a scene holding nothing but particles is
    // still drawn.
    if (!m_modelList) GatherParticles(scene, camera, camPos, camFwd, transparent);
    if (m_instances.empty() && transparent.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Opaque runs by key; inside a run front to back, so the depth test spares the pixels behind.
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.depth < b.depth;
    });
    // Blending needs far before near. The stable sort keeps gathering order at equal depths, so
    // such objects do not swap places between frames.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    // Items before this index are drawn with depth writes, those from it on are blended.
    const size_t opaqueCount = m_items.size();
    m_items.insert(m_items.end(), transparent.begin(), transparent.end());

    // One upload of each stream, in drawing order: particles of neighbouring
    // systems end up side by side and draw as one run.
    m_sorted.clear();
    m_particles.clear();
    for (Item& item : m_items) {
        if (item.key != kParticleKey) {
            // The instance is copied into drawing order and its index rewritten, so a run occupies
            // consecutive slots and DrawRun needs only the first item's index.
            m_sorted.push_back(m_instances[item.instance]);
            item.instance = static_cast<uint32_t>(m_sorted.size() - 1);
            continue;
        }
        const auto first = static_cast<uint32_t>(m_particles.size());
        for (const Particle& p : m_particleSystems[item.instance]->particles()) {
            // Written as a negated test so that a NaN size or alpha is dropped too, along with
            // what would be invisible.
            if (!(p.size > 0.0f && p.color.a > 0.0f)) continue;
            // The added 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
            const glm::vec4 c = glm::clamp(p.color, 0.0f, 1.0f) * 255.0f + 0.5f;
            const ParticleVertex v{glm::vec4(p.position, p.size), glm::u8vec4(c)};
            m_particles.insert(m_particles.end(), 4, v);
        }
        // For particle items the two fields change meaning: instance is the first square and
        // texture the number of squares. Systems of 100 and 50 visible particles, drawn in that
        // order, become (0, 100) and (100, 50).
        item.instance = first / 4;
        item.texture = static_cast<GLuint>((m_particles.size() - first) / 4);
    }
    // Orphaning the old storage each frame spares the driver a wait for last frame's draws.
    auto upload = [](GLuint buffer, size_t& capacity, const void* data, size_t count, size_t size) {
        if (count == 0) return;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Capacity counts elements and doubles past the need: 300 instances reserve 600, so a
        // slowly growing scene seldom changes the buffer's size.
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
    Lighting lighting;
    lighting.projector = cast;
    // Without an active light, the values Lighting starts with are used.
    if (light) {
        // The shader wants the direction towards the light, the opposite of the way the light
        // faces.
        lighting.dir = -light->transform()->forward();
        lighting.color = light->color * light->intensity;
        lighting.sky = light->ambient;
        lighting.ground = light->groundAmbient;
    }
    for (const HoleShadow* h : HoleShadow::All()) {
        const GameObject* o = h->gameObject();
        if (!h->enabled || !o || o->scene() != s || !o->activeInHierarchy()) continue;
        // The arrays, like the shader's, hold a fixed number of pits; further ones in the list are
        // left out.
        if (lighting.holeCount == static_cast<int>(lighting.holes.size())) break;
        const glm::vec3 p = o->transform().position();
        const glm::vec3 sc = glm::abs(o->transform().lossyScale());
        // Stored as x, z and half sizes along x and z; size.y runs along z. A size of (4, 2) with
        // a scale of (1, 1, 3) gives half sizes 2 and 3.
        lighting.holes[lighting.holeCount] = {p.x, p.z, h->size.x * 0.5f * sc.x, h->size.y * 0.5f * sc.z};
        // The floor on softness keeps the two edges of the shader's smoothstep apart, as equal
        // edges are undefined.
        lighting.rims[lighting.holeCount] = {p.y, std::max(h->softness, 0.01f)};
        ++lighting.holeCount;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const Item* items = m_items.data();
    // Opaque runs of one key, then transparent runs of consecutive equal keys.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Equal keys are neighbours after the sort, so one pass finds each run and draws it with a
    // single call.
    for (size_t i = 0; i < opaqueCount;) {
        size_t j = i + 1;
        while (j < opaqueCount && items[j].key == items[i].key) ++j;
        DrawRun(items + i, items + j, viewProj, lighting);
        i = j;
    }
    if (opaqueCount < m_items.size()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.75,
        // where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the opaque depth but write none, so they
        // do not hide one another.
        glDepthMask(GL_FALSE);
        for (size_t i = opaqueCount; i < m_items.size();) {
            size_t j = i + 1;
            if (items[i].key == kParticleKey) {
                uint32_t count = items[i].texture;
                // Neighbouring particle items merge by adding their counts. This works because
                // their squares were written one after another in this same order.
                for (; j < m_items.size() && items[j].key == kParticleKey; ++j) count += items[j].texture;
                DrawParticles(items[i].instance, count, viewProj, camRight, camUp);
                // The particle pass leaves face culling off; DrawRun sets it per run.
            } else {
                while (j < m_items.size() && items[j].key == items[i].key) ++j;
                DrawRun(items + i, items + j, viewProj, lighting);
            }
            i = j;
        }
        // Writing depth is switched back on for whatever clears or draws next.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

// Draws items that share one key, so the state is set once from the first. Relies on
// m_instanceBuffer holding the instances in item order.
void Renderer::DrawRun(const Item* begin, const Item* end, const glm::mat4& viewProj, const Lighting& l) {
    const uint64_t key = begin->key;
    const auto mesh = static_cast<size_t>((key >> 40) & 0xF);
    const auto variant = static_cast<unsigned>((key >> 36) & 0x7);
    const bool mirrored = (key >> 35) & 1;
    const bool receives = (key >> 34) & 1;
    ShaderProgram& p = Program(variant);
    glUseProgram(p.id());
    glUniformMatrix4fv(p.Uniform("u_viewProj"), 1, GL_FALSE, &viewProj[0][0]);
    if (variant & Lit) {
        glUniform3fv(p.Uniform("u_lightDir"), 1, &l.dir[0]);
        glUniform3fv(p.Uniform("u_lightColor"), 1, &l.color[0]);
        glUniform3fv(p.Uniform("u_ambient"), 1, &l.sky[0]);
        glUniform3fv(p.Uniform("u_groundAmbient"), 1, &l.ground[0]);
        glUniform1i(p.Uniform("u_holeCount"), l.holeCount);
        if (l.holeCount > 0) {
            glUniform4fv(p.Uniform("u_holes"), l.holeCount, &l.holes[0][0]);
            glUniform2fv(p.Uniform("u_holeRims"), l.holeCount, &l.rims[0][0]);
        }
        // Set for every lit run, because the program keeps the value of the previous one.
        glUniform1i(p.Uniform("u_projCount"), receives ? 1 : 0);
        if (receives) {
            glUniformMatrix4fv(p.Uniform("u_projViewProj"), 1, GL_FALSE, &l.projector.viewProjection[0][0]);
            glUniform4fv(p.Uniform("u_projColor"), 1, &l.projector.color[0]);
            // The projector's texture uses unit 1, since unit 0 belongs to the object's own. Unit
            // 0 is made active again afterwards for code that binds without choosing a unit.
            glUniform1i(p.Uniform("u_projTex"), 1);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, l.projector.texture);
            glActiveTexture(GL_TEXTURE0);
        }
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
    // The run's start is put into the attribute pointers as a byte offset, since OpenGL 3.3 has no
    // draw call with a base instance. A run starting at instance 10 is offset by ten times the
    // size of Instance.
    const size_t base = static_cast<size_t>(begin->instance) * sizeof(Instance);
    auto at = [&](size_t field) { return reinterpret_cast<void*>(base + field); };
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // A matrix attribute takes one location per column, here 3 to 6.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, n0)));
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, n1)));
    glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, n2)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, dissolveRow)));
    glVertexAttribPointer(12, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, params)));
    const auto count = static_cast<GLsizei>(end - begin);
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, count);
    ++m_stats.drawCalls;
    m_stats.instances += count;
    m_stats.triangles += static_cast<int64_t>(count) * (g.count / 3);
}

void Renderer::GatherParticles(const Scene& scene, const Camera& camera, const glm::vec3& camPos,
                               const glm::vec3& camFwd, std::vector<Item>& transparent) {
    // Items refer to this list by index until RenderCamera replaces the index with a place in the
    // particle stream, so it must stay unchanged until then.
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
        // A system is sorted as a whole by its object's position, and its particles keep their own
        // order within it.
        const float depth = glm::dot(o->transform().position() - camPos, camFwd);
        transparent.push_back({kParticleKey, depth, static_cast<uint32_t>(m_particleSystems.size()), 0});
        m_particleSystems.push_back(ps);
    }
}

// first and count are in squares, not vertices. The vertices must already be in m_particleBuffer.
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
    // Sized by the whole stream and not by this run, so the index buffer grows at most once per
    // upload.
    const size_t quads = m_particles.size() / 4;
    if (quads > m_particleIndexQuads) {
        // Two triangles a square, the same for every frame: grown, never rebuilt per frame.
        m_particleIndexQuads = quads * 2;
        std::vector<uint32_t> indices(m_particleIndexQuads * 6);
        for (size_t q = 0; q < m_particleIndexQuads; ++q) {
            const auto v = static_cast<uint32_t>(q * 4);
            // Vertices v to v + 3 are lower left, lower right, upper left and upper right, as the
            // shader reads the two low bits of the vertex id. The two triangles share the edge
            // from v + 1 to v + 2.
            const uint32_t quad[6] = {v, v + 1, v + 2, v + 2, v + 1, v + 3};
            std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        // Bound while m_particleVao is bound, so the vertex array remembers it and later calls
        // need not bind it again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_particleIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_particleBuffer);
    // Moving the pointers lets every run use the indices from the start. Vertex ids then begin at
    // 0 in each run, which keeps the corner bits right.
    const size_t base = static_cast<size_t>(first) * 4 * sizeof(ParticleVertex);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(ParticleVertex, positionSize)));
    // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(base + offsetof(ParticleVertex, color)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT, nullptr);
    ++m_stats.drawCalls;
    m_stats.particles += static_cast<int>(count);
}

GLuint Renderer::GlyphPage(int page) {
    GlyphAtlas& atlas = TextEngine::Get().atlas();
    // A new generation means the atlas has started afresh, so textures made from the old pages are
    // dropped.
    if (atlas.generation() != m_glyphGeneration) {
        m_glyphPages.clear();
        m_glyphGeneration = atlas.generation();
    }
    const auto& pages = atlas.pages();
    // A page the atlas does not have gets the plain white texture, so the caller still has
    // something to bind.
    if (page < 0 || static_cast<size_t>(page) >= pages.size()) return m_textures.White().id();
    if (m_glyphPages.size() < pages.size()) m_glyphPages.resize(pages.size());
    auto& slot = m_glyphPages[static_cast<size_t>(page)];
    const auto& src = *pages[static_cast<size_t>(page)];
    int top = 0, bottom = 0;
    if (!slot.texture) {
        slot.texture = std::make_unique<Texture>();
        slot.texture->Allocate(GlyphAtlas::PageSize, GlyphAtlas::PageSize);
        slot.texture->Update(0, 0, GlyphAtlas::PageSize, GlyphAtlas::PageSize, src.rgba.data());
        // The whole page has just been uploaded; taking the pending rows now keeps them from being
        // sent a second time.
        atlas.TakeDirtyRows(page, top, bottom);
        slot.version = src.version;
    } else if (slot.version != src.version && atlas.TakeDirtyRows(page, top, bottom)) {
        // Both row numbers are included: rows 10 to 12 make 3 rows, read from 10 * PageSize * 4
        // bytes into the page. Full width avoids setting a row length for the upload.
        slot.texture->Update(0, top, GlyphAtlas::PageSize, bottom - top + 1,
                             src.rgba.data() + static_cast<size_t>(top) * GlyphAtlas::PageSize * 4);
        slot.version = src.version;
    }
    return slot.texture->id();
}

}  // namespace host
