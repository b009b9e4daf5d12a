// SpriteBatch: textured, coloured quads in game-view pixels, drawn in order.
//
// The UI and labels are many small quads; they are gathered into one vertex
// stream and drawn with as few calls as possible: a draw call holds up to
// eight textures, and only a ninth distinct texture (or Flush) starts a new
// one. Order of submission is drawing order (painter's algorithm, alpha
// blended, no depth). Needs the GL context of its renderer; main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "host/render/GL.h"
#include "host/render/Shader.h"

namespace host {

class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Starts a pass over a viewport of the given size in pixels (origin bottom-left).
    void Begin(glm::vec2 viewportSize);
    // A quad with corners bottom-left, bottom-right, top-right, top-left.
    void Quad(GLuint texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4],
              const glm::vec4& color);
    // An axis-aligned rectangle with a uv rectangle (uvMin at bottom-left).
    void Rect(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
              const glm::vec4& color);
    void Triangle(GLuint texture, const glm::vec2 (&pos)[3], const glm::vec2 (&uv)[3],
                  const glm::vec4& color);
    void Flush();
    void End() { Flush(); }

    int drawCalls() const { return m_drawCalls; }
    void ResetStats() { m_drawCalls = 0; }

private:
    struct Vert {
        glm::vec2 pos;
        glm::vec2 uv;
        uint32_t color;  // RGBA8
        float slot;
    };
    float Slot(GLuint texture);
    ShaderProgram m_shader;
    GLuint m_vao = 0, m_vbo = 0;
    std::vector<Vert> m_verts;
    std::array<GLuint, 8> m_textures{};
    int m_textureCount = 0;
    glm::vec2 m_viewport{1.0f};
    int m_drawCalls = 0;
};

}  // namespace host
