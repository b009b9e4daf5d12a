// UiRenderer: canvas traversal, UI meshes and labels into the sprite batch.
#include "host/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/render/Camera.h"
#include "host/render/GL.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Renderer.h"

#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Sprite.h"
#include "host/ui/Text.h"

namespace host {

// Turns a scene's root canvases into triangles and glyph quads in the renderer's sprite batch.
// Render builds a UiDraw for a canvas, which holds the way from canvas world space to game-view
// pixels, then walks the draw list and hands text to Label and other graphics to Mesh. Where a 3D
// model falls between graphics, the batch is ended, the model pass runs and the batch begins
// again, so paint order follows the hierarchy. UiDraw works on the renderer's own scratch vectors
// and texture copies.
void UiRenderer::Begin() {
    glm::ivec4 v = m_renderer.gameView();
    glViewport(v.x, v.y, v.z, v.w);
    // The batch gets the size without the offset: the viewport already places the view, so UI
    // coordinates start at its corner.
    m_renderer.sprites().Begin(glm::vec2(v.z, v.w));
}

void UiRenderer::End() {
    m_renderer.sprites().End();
}

// An empty name selects the white texture, which gives a rectangle of plain `color`.
void UiRenderer::DrawSprite(std::string_view sprite, glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    GLuint tex = sprite.empty() ? m_renderer.textures().White().id() : m_renderer.textures().Get(sprite).id();
    m_renderer.sprites().Rect(tex, min, max, {0, 0}, {1, 1}, color);
}

void UiRenderer::DrawLabel(const TextSettings& text, glm::vec2 origin, float ppu, float alpha,
                           float rotation) {
    // Whole pixels keep glyphs sharp.
    origin = glm::floor(origin + 0.5f);
    const TextLayout& layout = TextEngine::Get().Layout(text, ppu);
    const float r = glm::radians(rotation), cs = std::cos(r), sn = std::sin(r);
    for (const GlyphQuad& q : layout.quads) {
        glm::vec2 c[4];
        for (int k = 0; k < 4; ++k) {
            glm::vec2 p = q.corners[k] * ppu;
            // Turns the corner about the label's origin before the move to `origin`: at 90 degrees
            // (10, 0) becomes (0, 10).
            if (rotation != 0.0f) p = {p.x * cs - p.y * sn, p.x * sn + p.y * cs};
            c[k] = origin + p;
        }
        glm::vec4 color = q.color;
        color.a *= alpha;
        m_renderer.sprites().Quad(m_renderer.GlyphPage(q.page), c, q.uv, color);
    }
}

void InstallTextMeasurer() {
    ui::Text::SetMeasurer([](const ui::TextMeasureRequest& r) {
        TextSettings s;
        s.text = std::string(r.text);
        s.fontSize = static_cast<float>(r.fontSize);
        s.bold = r.fontStyle == ui::FontStyle::Bold || r.fontStyle == ui::FontStyle::BoldAndItalic;
        s.italic = r.fontStyle == ui::FontStyle::Italic || r.fontStyle == ui::FontStyle::BoldAndItalic;
        s.lineSpacing = r.lineSpacing;
        s.richText = r.richText;
        // A wrap width of zero or less means no wrapping; the box height stays 0 because the
        // height is what is being measured.
        s.wrap = r.wrapWidth > 0.0f;
        s.box = glm::vec2(r.wrapWidth, 0.0f);
        return TextEngine::Get().Measure(s);
    });
}

namespace {

// Whether `a` comes before `b` in a depth-first walk of the tree they share
// (an object before its children, children in order), the walk that makes a
// canvas's draw list.
bool WalksBefore(const GameObject* a, const GameObject* b) {
    // An object does not precede itself, so a model on the same object as a graphic is drawn
    // before that graphic.
    if (a == b) return false;
    std::vector<const GameObject*> pa, pb;
    // Both paths run from the object up to its root, hence the reverse iterators below, which
    // compare them from the root down.
    for (const GameObject* o = a; o; o = o->parent()) pa.push_back(o);
    for (const GameObject* o = b; o; o = o->parent()) pb.push_back(o);
    auto ia = pa.rbegin(), ib = pb.rbegin();
    const GameObject* parent = nullptr;
    while (ia != pa.rend() && ib != pb.rend() && *ia == *ib) {
        parent = *ia;
        ++ia;
        ++ib;
    }
    if (ia == pa.rend()) return true;  // a is above b
    // Either b is an ancestor of a, or the two have different roots and so no order between them.
    if (ib == pb.rend() || !parent) return false;
    // The paths split below `parent`, so whichever branch comes first among its children decides.
    // With root/A/x and root/B/y, A is met first and x walks before y.
    for (const auto& child : parent->children()) {
        if (child.get() == *ia) return true;
        if (child.get() == *ib) return false;
    }
    return false;
}

}  // namespace

// Drawing of one canvas: where its world space lands in game-view pixels.
struct UiDraw {
    UiRenderer& ui;
    glm::mat4 toClip{1.0f};  // canvas world -> clip space (camera canvases)
    bool pixels = true;      // world space is already game-view pixels (overlays)
    // Game-view size in pixels; ToPixels needs it when `pixels` is false.
    glm::vec2 view{1.0f};

    // A world point in game-view pixels; false behind the camera.
    bool ToPixels(const glm::vec3& world, glm::vec2& out) const {
        if (pixels) {
            out = glm::vec2(world);
            return true;
        }
        glm::vec4 c = toClip * glm::vec4(world, 1.0f);
        // Tested before the divide: a w near zero would blow up and a negative one would mirror
        // the point. `out` is left unset here, so callers must check the result.
        if (c.w <= 1e-6f) return false;
        // Perspective divide, then -1..1 to 0..view: in a view 800 wide, x = 0.5 gives 0.75 * 800
        // = 600.
        out = (glm::vec2(c) / c.w * 0.5f + 0.5f) * view;
        return true;
    }

    // Keeps one GL copy per toolkit texture id and uploads again when the texture's version
    // changes. Images without a sprite or texture draw with the white texture.
    GLuint TextureOf(const ui::Image& image) {
        const auto& sprite = image.sprite();
        if (!sprite || !sprite->texture) return ui.m_renderer.textures().White().id();
        const ui::Texture& t = *sprite->texture;
        auto& slot = ui.m_uiTextures[t.id()];
        // Marked on each use, so the periodic sweep in Render spares textures still being drawn.
        slot.lastUsed = ui.m_frame;
        if (!slot.texture || slot.version != t.version()) {
            const auto& px = t.pixels();
            // The upload reads four bytes a pixel, so a shorter buffer falls back to white. The
            // version is not recorded in that case, and the next draw tries again.
            if (px.size() < static_cast<size_t>(t.width()) * t.height() * 4 || t.width() <= 0)
                return ui.m_renderer.textures().White().id();
            Image img{t.width(), t.height(), 4, px};
            if (!slot.texture) slot.texture = std::make_unique<Texture>();
            slot.texture->Upload(img);
            slot.version = t.version();
        }
        return slot.texture->id();
    }

    // Sends the graphic's own mesh to the batch triangle by triangle. A triangle with a bad index
    // or a corner behind the camera is dropped whole, not clipped.
    void Mesh(const ui::Graphic& g, const glm::mat4& local, GLuint texture) {
        ui::UIMesh mesh;
        g.PopulateMesh(mesh);
        SpriteBatch& batch = ui.m_renderer.sprites();
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            glm::vec2 p[3], uv[3];
            // Sum of the three vertex colours, averaged when drawn: alphas 1, 1 and 0.4 give 0.8.
            glm::vec4 colour(0.0f);
            bool ok = true;
            for (int k = 0; k < 3; ++k) {
                uint32_t idx = mesh.indices[i + static_cast<size_t>(k)];
                if (idx >= mesh.vertices.size()) {
                    ok = false;
                    break;
                }
                const ui::UIVertex& v = mesh.vertices[idx];
                ok = ok && ToPixels(glm::vec3(local * glm::vec4(v.position, 1.0f)), p[k]);
                uv[k] = v.uv;
                colour += v.color;
            }
            // Graphics colour whole triangles alike; the batch takes one colour a triangle.
            if (ok) batch.Triangle(texture, p, uv, colour / 3.0f);
        }
    }

    void Label(const ui::Text& t, const glm::mat4& local) {
        if (t.text().empty()) return;
        const ui::Rect r = t.rectTransform()->rect();
        TextSettings s;
        s.text = t.text();
        s.fontSize = static_cast<float>(t.ResolvedFontSize());
        s.color = t.DrawColor();
        s.bold = t.fontStyle == ui::FontStyle::Bold || t.fontStyle == ui::FontStyle::BoldAndItalic;
        s.italic = t.fontStyle == ui::FontStyle::Italic || t.fontStyle == ui::FontStyle::BoldAndItalic;
        // Converts by number, so both enums must list the anchors with the same values.
        s.alignment = static_cast<TextAnchor>(static_cast<int>(t.alignment));
        s.richText = t.supportRichText;
        s.wrap = t.horizontalOverflow == ui::HorizontalWrapMode::Wrap;
        s.truncate = t.verticalOverflow == ui::VerticalWrapMode::Truncate;
        s.box = glm::vec2(r.width, r.height);
        s.lineSpacing = t.lineSpacing;
        if (s.color.a <= 0.0f || s.fontSize <= 0.0f) return;
        // Rasterise at the size the label shows on screen.
        glm::vec2 o, ox, oy;
        const glm::vec3 origin(r.x, r.y, 0.0f);
        // Projects the box corner and the points one label unit right of it and above it. The
        // differences are the label's axes in pixels, with scale, rotation and camera included.
        if (!ToPixels(glm::vec3(local * glm::vec4(origin, 1.0f)), o) ||
            !ToPixels(glm::vec3(local * glm::vec4(origin + glm::vec3(1, 0, 0), 1.0f)), ox) ||
            !ToPixels(glm::vec3(local * glm::vec4(origin + glm::vec3(0, 1, 0), 1.0f)), oy))
            return;
        const glm::vec2 ax = ox - o, ay = oy - o;
        // Pixels per label unit, taken from the vertical axis: at a canvas scale of 2 it is 2, and
        // a size 20 font is rasterised for 40 pixels. The lower bound keeps a label squashed flat
        // from asking for size zero.
        const float ppu = std::max(glm::length(ay), 1e-3f);
        // Snap to whole pixels when the label is upright and unscaled in x/y.
        const bool upright = std::abs(ax.y) < 1e-4f && std::abs(ay.x) < 1e-4f;
        if (upright) o = glm::floor(o + 0.5f);
        const TextLayout& layout = TextEngine::Get().Layout(s, ppu);
        SpriteBatch& batch = ui.m_renderer.sprites();
        // The glyph corners in game-view pixels, computed once for the outline and the text.
        std::vector<glm::vec2>& corners = ui.m_glyphCorners;
        corners.resize(layout.quads.size() * 4);
        std::vector<char>& shown = ui.m_glyphShown;
        // Resets the flags left by the previous label; a glyph is cleared below if one of its
        // corners cannot be projected.
        shown.assign(layout.quads.size(), 1);
        for (size_t i = 0; i < layout.quads.size(); ++i) {
            const GlyphQuad& q = layout.quads[i];
            for (int k = 0; k < 4; ++k) {
                glm::vec2& c = corners[i * 4 + static_cast<size_t>(k)];
                // Upright glyphs are placed from the snapped origin, so the whole label shifts
                // together. Others go through the full projection, unsnapped.
                if (upright) {
                    c = o + q.corners[k] * glm::vec2(ax.x, ay.y);
                } else if (!ToPixels(
                               glm::vec3(local * glm::vec4(origin + glm::vec3(q.corners[k], 0.0f), 1.0f)),
                               c)) {
                    shown[i] = 0;
                }
            }
        }
        // The outline: the glyphs in the outline colour pushed out in eight directions (at least a
        // pixel, so a small label keeps its rim), drawn under the text.
        if (t.outlineSize > 0.0f && t.outlineColor.a > 0.0f) {
            // With ppu 2, an outline of 0.3 would be 0.6 pixels and becomes 1, while one of 2
            // becomes 4.
            const float w = std::max(1.0f, t.outlineSize * ppu);
            // About 1/sqrt(2), so the diagonal copies lie as far out as the straight ones: for w =
            // 4, d is 2.83 on both axes.
            const float d = w * 0.7071f;
            const glm::vec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w},  {0, -w},
                                          {d, d}, {-d, d}, {d, -d}, {-d, -d}};
            // A separate pass ahead of the text, since drawing rim and glyph together would lay a
            // letter's rim over its left neighbour.
            for (size_t i = 0; i < layout.quads.size(); ++i) {
                if (!shown[i]) continue;
                const GlyphQuad& q = layout.quads[i];
                glm::vec4 rim = t.outlineColor;
                // Lets the rim fade with its glyph.
                rim.a *= q.color.a;
                for (const glm::vec2& off : offsets) {
                    glm::vec2 c[4];
                    for (int k = 0; k < 4; ++k) c[k] = corners[i * 4 + static_cast<size_t>(k)] + off;
                    batch.Quad(ui.m_renderer.GlyphPage(q.page), c, q.uv, rim);
                }
            }
        }
        for (size_t i = 0; i < layout.quads.size(); ++i) {
            if (!shown[i]) continue;
            const GlyphQuad& q = layout.quads[i];
            glm::vec2 c[4];
            for (int k = 0; k < 4; ++k) c[k] = corners[i * 4 + static_cast<size_t>(k)];
            batch.Quad(ui.m_renderer.GlyphPage(q.page), c, q.uv, q.color);
        }
    }
};

void UiRenderer::Render(const Scene& scene) {
    // Counts calls even when there is no canvas; texture ages are measured in this count.
    ++m_frame;
    ui::Canvas::RefreshAll(&scene);
    const auto canvases = ui::Canvas::RootCanvases(&scene);
    if (canvases.empty()) return;
    Begin();
    SpriteBatch& batch = m_renderer.sprites();
    batch.ResetStats();
    const glm::ivec4 v = m_renderer.gameView();
    for (ui::Canvas* canvas : canvases) {
        UiDraw d{*this};
        d.view = glm::vec2(v.z, v.w);
        const ui::ICameraProjector* cam = canvas->eventCamera();
        // An overlay, or a non-world canvas without a camera, keeps the defaults and is taken as
        // game-view pixels already.
        if (canvas->renderMode() != ui::RenderMode::ScreenSpaceOverlay && cam) {
            ui::CameraProjection p = cam->GetProjection();
            d.pixels = false;
            // Clip space of the camera's own viewport, then into the game view.
            glm::vec4 pr = p.pixelRect;
            glm::mat4 vp(1.0f);
            // The scale applies first, then the shift. For a camera on the right half of an 800
            // pixel view (x 400, width 400) the shift is 1200 / 800 - 1 = 0.5 and the scale 0.5,
            // so clip -1..1 lands on 0..1, the right half.
            vp = glm::translate(vp, glm::vec3((2.0f * pr.x + pr.z) / d.view.x - 1.0f,
                                              (2.0f * pr.y + pr.w) / d.view.y - 1.0f, 0.0f));
            vp = glm::scale(vp, glm::vec3(pr.z / d.view.x, pr.w / d.view.y, 1.0f));
            d.toClip = vp * p.viewProjection;
        } else if (canvas->renderMode() == ui::RenderMode::WorldSpace) {
            continue;  // a world-space canvas without a camera is not seen by any
        }
        // The canvas's models, each before the first graphic that comes after it in the hierarchy.
        m_models.clear();
        const auto& list = canvas->drawList();
        // Null for no camera or another kind of projector; the canvas then gets no models, and
        // drawModels returns before using the pointer.
        const auto* modelCamera = dynamic_cast<const Camera*>(cam);
        for (const Renderer::CanvasModel& m : m_renderer.canvasModels()) {
            if (m.canvas != canvas || !modelCamera) continue;
            const GameObject* o = m.renderer->gameObject();
            // Binary search, which relies on the draw list being in hierarchy order. The result is
            // the count of graphics that precede the model.
            const auto at = std::partition_point(list.begin(), list.end(), [o](const ui::Graphic* g) {
                return g && WalksBefore(g->gameObject(), o);
            });
            m_models.emplace_back(static_cast<size_t>(at - list.begin()), m.renderer);
        }
        // Stable, so models due at the same index keep their order in canvasModels.
        std::stable_sort(m_models.begin(), m_models.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        size_t nextModel = 0;
        // The models due before graphic `index`, as one pass of the renderer's over what is drawn.
        auto drawModels = [&](size_t index) {
            // Leaves the batch running when no model is due, as a break costs extra draw calls.
            if (nextModel >= m_models.size() || m_models[nextModel].first > index) return;
            m_modelRun.clear();
            for (; nextModel < m_models.size() && m_models[nextModel].first <= index; ++nextModel)
                m_modelRun.push_back(m_models[nextModel].second);
            // The graphics so far must be drawn before the models that cover them; Begin then sets
            // the UI viewport again for those that follow.
            End();
            m_renderer.RenderModels(scene, *modelCamera, m_modelRun);
            Begin();
        };
        for (size_t index = 0; index < list.size(); ++index) {
            // Comes before the skip below, so a disabled graphic does not hold back the models due
            // at its place.
            drawModels(index);
            ui::Graphic* g = list[index];
            if (!g || !g->isActiveAndEnabled()) continue;
            const glm::mat4& local = g->gameObject()->transform().localToWorldMatrix();
            if (auto* text = dynamic_cast<const ui::Text*>(g)) {
                d.Label(*text, local);
            } else if (auto* image = dynamic_cast<const ui::Image*>(g)) {
                d.Mesh(*image, local, d.TextureOf(*image));
            } else {
                d.Mesh(*g, local, m_renderer.textures().White().id());
            }
        }
        // Models that come after the last graphic have the index list.size().
        drawModels(list.size());
    }
    End();
    m_renderer.AddUiDrawCalls(batch.drawCalls());
    // Drop GL copies of sprites no canvas drew for a while.
    if (m_frame % 300 == 0)
        std::erase_if(m_uiTextures, [&](const auto& kv) { return kv.second.lastUsed + 600 < m_frame; });
}

}  // namespace host
