// UiRenderer: draws UI canvases and labels into the game view.
//
// After the world cameras, every active Canvas of the scene is drawn in
// order of its sorting order (equal orders in scene order), its graphics in
// hierarchy order: images with their sprite, colour and fill, labels through
// the text engine, each multiplied by the alpha of the CanvasGroups above it.
// Positions are game-view pixels; quads go through the renderer's sprite
// batch. A canvas drawn through a camera draws the 3D models under it (the
// renderer's canvasModels) where they fall in its hierarchy: the batch is
// flushed, the depth cleared and the models drawn through that camera, then
// the graphics after them go on top. Lower-level calls (DrawSprite,
// DrawLabel) serve the viewer and tests.
// Owned by RenderHost; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "host/render/Text.h"
#include "host/render/Texture.h"

namespace host {

class MeshRenderer;
class Renderer;
class Scene;

// Points the UI toolkit's text measurement (preferred sizes) at the text
// engine. RenderHost does this; a headless app calls it itself at start.
void InstallTextMeasurer();

class UiRenderer {
public:
    explicit UiRenderer(Renderer& renderer) : m_renderer(renderer) {}

    void Render(const Scene& scene);

    // Immediate drawing between Begin and End, in game-view pixels.
    void Begin();
    void DrawSprite(std::string_view sprite, glm::vec2 min, glm::vec2 max, const glm::vec4& color);
    // A label whose box has its bottom-left corner at `origin` (pixels),
    // drawn at pixelsPerUnit pixels per label unit and rotated about the origin.
    void DrawLabel(const TextSettings& text, glm::vec2 origin, float pixelsPerUnit, float alpha = 1.0f,
                   float rotationDegrees = 0.0f);
    void End();

private:
    struct UiTexture {
        std::unique_ptr<Texture> texture;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    Renderer& m_renderer;
    std::unordered_map<uint64_t, UiTexture> m_uiTextures;
    uint64_t m_frame = 0;
    // Scratch for one label's glyph corners (kept to spare an allocation a label).
    std::vector<glm::vec2> m_glyphCorners;
    std::vector<char> m_glyphShown;
    // A canvas's models by the draw-list index they precede, and one run of them.
    std::vector<std::pair<size_t, MeshRenderer*>> m_models;
    std::vector<MeshRenderer*> m_modelRun;
    friend struct UiDraw;
};

}  // namespace host
