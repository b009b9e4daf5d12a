// SpriteBatch: vertex stream, texture slots, one shader.
#include "host/render/SpriteBatch.h"

#include <algorithm>
#include <cstddef>

namespace host {

namespace {
// Collects coloured, textured triangles in pixel coordinates and draws them in batches. Begin
// starts a batch, the shape methods append vertices, and Flush uploads and draws them; the caller
// ends with a Flush, since nothing else here draws the last shapes. Each vertex carries the slot
// of its texture, so up to eight textures share one draw call. Submission order is kept, so later
// shapes cover earlier ones.
const char* kVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_slot;
uniform vec2 u_viewport;
out vec2 v_uv;
out vec4 v_color;
flat out int v_slot;
void main() {
    gl_Position = vec4(a_pos / u_viewport * 2.0 - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_slot = int(a_slot + 0.5);
}
)";
// Sampler arrays may only be indexed by constants in GLSL 3.30: a chain of branches.
const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
flat in int v_slot;
uniform sampler2D u_tex[8];
out vec4 o_color;
void main() {
    vec4 t;
    if (v_slot == 0) t = texture(u_tex[0], v_uv);
    else if (v_slot == 1) t = texture(u_tex[1], v_uv);
    else if (v_slot == 2) t = texture(u_tex[2], v_uv);
    else if (v_slot == 3) t = texture(u_tex[3], v_uv);
    else if (v_slot == 4) t = texture(u_tex[4], v_uv);
    else if (v_slot == 5) t = texture(u_tex[5], v_uv);
    else if (v_slot == 6) t = texture(u_tex[6], v_uv);
    else t = texture(u_tex[7], v_uv);
    o_color = t * v_color;
}
)";

// Red lands in the lowest byte, which on a little-endian machine gives the r, g, b, a byte order
// the colour attribute reads. Adding 0.5 rounds to nearest: a channel of 0.5 becomes 128.
uint32_t Pack(const glm::vec4& c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}
}  // namespace

SpriteBatch::SpriteBatch() {
    m_shader.Build("sprite", kVertex, kFragment);
    glUseProgram(m_shader.id());
    for (int i = 0; i < 8; ++i) {
        std::string name = "u_tex[" + std::to_string(i) + "]";
        // Sampler i reads texture unit i from here on: the program stores the value, so Flush only
        // has to bind textures.
        glUniform1i(m_shader.Uniform(name.c_str()), i);
    }
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vert),
                          reinterpret_cast<void*>(offsetof(Vert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vert),
                          reinterpret_cast<void*>(offsetof(Vert, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vert),
                          reinterpret_cast<void*>(offsetof(Vert, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vert),
                          reinterpret_cast<void*>(offsetof(Vert, slot)));
    glBindVertexArray(0);
}

SpriteBatch::~SpriteBatch() {
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

void SpriteBatch::Begin(glm::vec2 viewportSize) {
    // At least one pixel each way, because the vertex shader divides by it.
    m_viewport = glm::max(viewportSize, glm::vec2(1.0f));
    m_verts.clear();
    m_textureCount = 0;
}

// Finds the texture's slot or takes the next free one. A ninth texture flushes first, which
// empties the list, and gets slot 0. That flush also clears the vertices, so a shape must ask for
// its slot before appending.
float SpriteBatch::Slot(GLuint texture) {
    for (int i = 0; i < m_textureCount; ++i)
        if (m_textures[static_cast<size_t>(i)] == texture) return static_cast<float>(i);
    if (m_textureCount == 8) Flush();
    m_textures[static_cast<size_t>(m_textureCount)] = texture;
    return static_cast<float>(m_textureCount++);
}

void SpriteBatch::Quad(GLuint texture, const glm::vec2 (&c)[4], const glm::vec2 (&uv)[4],
                       const glm::vec4& color) {
    if (color.a <= 0.0f) return;
    float slot = Slot(texture);
    uint32_t col = Pack(color);
    // The corners run around the edge, so the two triangles share the diagonal from 0 to 2.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) m_verts.push_back({c[i], uv[i], col, slot});
}

void SpriteBatch::Rect(GLuint texture, glm::vec2 mn, glm::vec2 mx, glm::vec2 uvMin, glm::vec2 uvMax,
                       const glm::vec4& color) {
    const glm::vec2 c[4] = {mn, {mx.x, mn.y}, mx, {mn.x, mx.y}};
    const glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    Quad(texture, c, uv, color);
}

void SpriteBatch::Triangle(GLuint texture, const glm::vec2 (&p)[3], const glm::vec2 (&uv)[3],
                           const glm::vec4& color) {
    if (color.a <= 0.0f) return;
    float slot = Slot(texture);
    uint32_t col = Pack(color);
    for (int i = 0; i < 3; ++i) m_verts.push_back({p[i], uv[i], col, slot});
}

void SpriteBatch::Flush() {
    if (m_verts.empty()) {
        m_textureCount = 0;
        return;
    }
    glUseProgram(m_shader.id());
    // The shader maps pixels to clip space from the bottom-left: with a width of 200, x = 50
    // becomes -0.5.
    glUniform2f(m_shader.Uniform("u_viewport"), m_viewport.x, m_viewport.y);
    for (int i = 0; i < m_textureCount; ++i) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D, m_textures[static_cast<size_t>(i)]);
    }
    glActiveTexture(GL_TEXTURE0);
    // These states stay changed after the call; whoever draws with depth testing or culling next
    // has to enable it again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage accumulates: 0.5 over 0.5 leaves 0.75, where the
    // colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_verts.size() * sizeof(Vert)), m_verts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_verts.size()));
    glBindVertexArray(0);
    ++m_drawCalls;
    m_verts.clear();
    m_textureCount = 0;
}

}  // namespace host
