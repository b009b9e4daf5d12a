// UiRenderer: canvas traversal and label quads.
#include "host/render/UiRenderer.h"

#include <cmath>

#include "host/core/Scene.h"
#include "host/render/GL.h"
#include "host/render/Renderer.h"

namespace host {

void UiRenderer::Begin() {
    glm::ivec4 v = m_renderer.gameView();
    glViewport(v.x, v.y, v.z, v.w);
    m_renderer.sprites().Begin(glm::vec2(v.z, v.w));
}

void UiRenderer::End() { m_renderer.sprites().End(); }

void UiRenderer::DrawSprite(std::string_view sprite, glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    GLuint tex = sprite.empty() ? m_renderer.textures().White().id() : m_renderer.textures().Get(sprite).id();
    m_renderer.sprites().Rect(tex, min, max, {0, 0}, {1, 1}, color);
}

void UiRenderer::DrawLabel(const TextSettings& text, glm::vec2 origin, float ppu, float alpha, float rotation) {
    // Whole pixels keep glyphs sharp.
    origin = glm::floor(origin + 0.5f);
    const TextLayout& layout = TextEngine::Get().Layout(text, ppu);
    const float r = glm::radians(rotation), cs = std::cos(r), sn = std::sin(r);
    for (const GlyphQuad& q : layout.quads) {
        glm::vec2 c[4];
        for (int k = 0; k < 4; ++k) {
            glm::vec2 p = q.corners[k] * ppu;
            if (rotation != 0.0f) p = {p.x * cs - p.y * sn, p.x * sn + p.y * cs};
            c[k] = origin + p;
        }
        glm::vec4 color = q.color;
        color.a *= alpha;
        m_renderer.sprites().Quad(m_renderer.GlyphPage(q.page), c, q.uv, color);
    }
}

void UiRenderer::Render(const Scene& scene) {
    (void)scene;
}

}  // namespace host
