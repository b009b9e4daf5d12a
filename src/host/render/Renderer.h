// Renderer: draws the scene's cameras, then hands the UI pass its tools.
//
// World pass: every enabled camera of the scene, by depth, clears its
// viewport as its clear flags say and draws the active MeshRenderers whose
// layer is in its culling mask. Opaque objects are grouped by (mesh, shader
// variant, texture) and drawn instanced, one call per group, so thousands of
// boxes cost a handful of calls; transparent ones are drawn after them,
// farthest first. Particles (the particle systems that the current engine's
// AnimationSystems lists, on objects of this scene whose layer the camera
// sees) are camera-facing squares, unlit, alpha-blended, depth-tested but
// not depth-writing; each system sorts among the transparent objects by its
// emitter's depth, and neighbouring systems share one draw call, so a few
// thousand particles cost a handful of calls. Within a system particles
// are drawn in simulation order. Lighting: one directional light and
// ambient (Light).
// The renderer owns its GL objects, the texture cache, the sprite batch and
// the GL copies of the glyph atlas; it lives inside the GL context that
// made it (RenderHost).
// Anti-aliasing: multisampling (the passes draw into a multisampled
// framebuffer, averaged at the end) or, cheaper on a software rasteriser,
// an edge-smoothing pass over the finished frame.
// Render target: by default the passes draw straight into the game view of
// the window's framebuffer. With an offscreen target (a reduced render
// resolution on a slow device) they draw into a framebuffer of that size,
// whose colour ResolveTarget then scales, linearly filtered, into the game
// view; gameView() is then the target's own rectangle. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "host/render/GL.h"
#include "host/render/Mesh.h"
#include "host/render/ProjectionPass.h"
#include "host/render/Shader.h"
#include "host/render/SpriteBatch.h"
#include "host/render/Texture.h"

namespace host {

class Scene;
class Camera;
class MeshRenderer;
class ParticleSystem;
namespace ui {
class Canvas;
}

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;      // world draws this frame
    int instances = 0;      // world objects drawn
    int64_t triangles = 0;  // world triangles drawn (meshes)
    int particles = 0;      // particles drawn
    int uiDrawCalls = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The game view inside the drawable (x, y from bottom-left, width, height).
    void SetGameView(glm::ivec4 view) { m_view = view; }
    glm::ivec4 gameView() const { return m_view; }

    // size (0, 0): no offscreen target; otherwise the passes draw into a
    // framebuffer of that many pixels. Kept until changed; reallocated only
    // when the size changes.
    void SetRenderTarget(glm::ivec2 size);
    bool offscreen() const { return m_targetFbo != 0; }
    glm::ivec2 targetSize() const { return m_targetSize; }
    // Anti-aliasing: the passes draw into a framebuffer of this many samples
    // a pixel (0 or 1: none; clamped to what the driver offers), of the
    // target's size, averaged into the target by ResolveTarget.
    void SetMultisample(int samples);
    int multisample() const { return m_samplesWanted; }
    // Without multisampling: a cheap edge-smoothing pass over the world,
    // drawn from an offscreen copy into the target (or the window) before
    // the UI is drawn on top of it at the target's full size.
    void SetPostAntiAliasing(bool on);
    bool postAntiAliasing() const { return m_postWanted; }
    // With the edge pass, the world is drawn at this fraction of the target's
    // width and height and scaled up by the pass (the UI stays sharp at full
    // size): a software rasteriser's frame costs about its pixels. 0, the
    // default, picks it: 1 up to kWorldPixels pixels, and below that many
    // above. Other values are clamped to [0.25, 1].
    static constexpr int kWorldPixels = 750 * 750;
    void SetWorldScale(float scale);
    float worldScaleSetting() const { return m_worldScaleSetting; }
    // The world's size for a target of `size` pixels.
    glm::ivec2 WorldSize(glm::ivec2 size) const;
    // Binds the framebuffer the world is drawn into (multisampled, the edge
    // pass's or offscreen: their framebuffer, gameView() its rectangle) or
    // the window's framebuffer with `windowView`.
    void BindTarget(glm::ivec4 windowView);
    // Whether BindTarget bound a framebuffer of the renderer's (to be cleared by the caller).
    bool drawsOffscreen() const { return m_msaaFbo != 0 || m_targetFbo != 0 || m_worldApart; }
    // After the world: the edge pass puts it into the target (or the
    // window's game view), which is bound for the UI, gameView() its
    // rectangle. Nothing without the edge pass.
    void FinishWorld();
    // Averages the samples into the target; offscreen: scales the target
    // into `windowView` of the window's framebuffer. Leaves the window's
    // framebuffer bound.
    void ResolveTarget(glm::ivec4 windowView);
    // The framebuffer screenshots read the game view from (0: the window's).
    GLuint targetFramebuffer() const { return m_targetFbo; }

    // Draws every camera of the scene.
    void RenderWorld(const Scene& scene);
    // Draws one camera (the viewer and tests).
    void RenderCamera(const Scene& scene, const Camera& camera);

    // Models in forms: the MeshRenderers on the UI layer under a canvas that
    // is drawn through a camera (screen-space-camera or world-space) are left
    // out of the world pass; the UI pass draws them in the canvas's draw
    // order (RenderModels), over the graphics before them in the hierarchy
    // and under the ones after. Found at the start of RenderWorld.
    struct CanvasModel {
        const ui::Canvas* canvas;  // the root canvas that draws it
        MeshRenderer* renderer;
    };
    const std::vector<CanvasModel>& canvasModels() const { return m_canvasModels; }
    // Draws only `models` through `camera` over what is drawn: the depth is
    // cleared in the camera's viewport first; no particles, no projector.
    void RenderModels(const Scene& scene, const Camera& camera, const std::vector<MeshRenderer*>& models);

    TextureCache& textures() { return m_textures; }
    SpriteBatch& sprites() { return m_sprites; }
    // The GL texture of a glyph atlas page, uploaded when the page changed.
    GLuint GlyphPage(int page);

    const RenderStats& stats() const { return m_stats; }
    void ResetStats() { m_stats = {}; }
    void AddUiDrawCalls(int n) { m_stats.uiDrawCalls += n; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec3 n0, n1, n2;
        glm::vec4 color;
        glm::vec4 dissolveRow;
        glm::vec2 params;  // dissolve threshold, bevel radius
    };
    struct Item {
        uint64_t key;
        float depth;
        uint32_t instance;  // meshes: index of the instance; particles: of the system, then first particle
        GLuint texture;     // meshes: the texture; particles: the number of particles
    };
    struct ParticleVertex {
        glm::vec4 positionSize;  // the particle's world position and edge length
        glm::u8vec4 color;
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    enum Variant : unsigned { Lit = 1, Textured = 2, Dissolve = 4 };
    // One camera's light: the key light, the hemisphere ambient and up to two pits.
    struct Lighting {
        glm::vec3 dir{0, 1, 0}, color{0.0f}, sky{1.0f}, ground{1.0f};
        std::array<glm::vec4, 2> holes{};
        std::array<glm::vec2, 2> rims{};
        int holeCount = 0;
        ProjectionPass::Cast projector;
    };
    ShaderProgram& Program(unsigned variant);
    void DrawRun(const Item* begin, const Item* end, const glm::mat4& viewProj, const Lighting& lighting);
    void GatherParticles(const Scene& scene, const Camera& camera, const glm::vec3& camPos,
                         const glm::vec3& camFwd, std::vector<Item>& transparent);
    void DrawParticles(uint32_t first, uint32_t count, const glm::mat4& viewProj, const glm::vec3& right,
                       const glm::vec3& up);

    void FindCanvasModels(const Scene& scene);

    void ReleaseTarget();
    bool EnsureMultisample(glm::ivec2 size);
    void ReleaseMultisample();
    bool EnsurePost(glm::ivec2 size);
    void DrawPost(GLuint source, glm::ivec2 sourceSize, GLuint toFramebuffer, glm::ivec4 to);

    glm::ivec4 m_view{0, 0, 1, 1};
    GLuint m_targetFbo = 0, m_targetColor = 0, m_targetDepth = 0;
    glm::ivec2 m_targetSize{0, 0};
    GLuint m_msaaFbo = 0, m_msaaColor = 0, m_msaaDepth = 0;
    glm::ivec2 m_msaaSize{0, 0};
    int m_samples = 0, m_samplesWanted = 0;
    GLuint m_postFbo = 0, m_postColor = 0, m_postDepth = 0;
    glm::ivec2 m_postSize{0, 0};
    float m_worldScaleSetting = 0.0f;
    // This frame's world is in the edge pass's framebuffer until FinishWorld
    // puts it into m_finalView of the target (or the window).
    bool m_worldApart = false;
    glm::ivec4 m_finalView{0, 0, 1, 1};
    bool m_postWanted = false;
    std::unique_ptr<ShaderProgram> m_postProgram;
    std::array<GpuMesh, PrimitiveTypeCount> m_meshes{};
    std::array<std::unique_ptr<ShaderProgram>, 8> m_programs{};
    GLuint m_instanceBuffer = 0;
    size_t m_instanceCapacity = 0;
    std::vector<Instance> m_instances;
    std::vector<Instance> m_sorted;
    std::vector<Item> m_items;
    std::vector<Item> m_transparent;
    // Particles: four vertices each, the squares' indices and this camera's systems.
    std::unique_ptr<ShaderProgram> m_particleProgram;
    GLuint m_particleVao = 0, m_particleIndices = 0, m_particleBuffer = 0;
    size_t m_particleCapacity = 0, m_particleIndexQuads = 0;
    std::vector<ParticleVertex> m_particles;
    std::vector<const ParticleSystem*> m_particleSystems;
    TextureCache m_textures;
    SpriteBatch m_sprites;
    struct GlyphPageTex {
        std::unique_ptr<Texture> texture;
        uint64_t version = 0;
    };
    std::vector<GlyphPageTex> m_glyphPages;
    uint64_t m_glyphGeneration = 0;
    RenderStats m_stats;
    // This frame's models in forms (stamped with m_canvasPass in their cache),
    // and the list RenderModels draws instead of every renderer.
    std::vector<CanvasModel> m_canvasModels;
    uint64_t m_canvasPass = 0;
    const std::vector<MeshRenderer*>* m_modelList = nullptr;
    // Render textures, their cameras and the projector lit surfaces receive.
    std::unique_ptr<ProjectionPass> m_projection = std::make_unique<ProjectionPass>();
};

}  // namespace host
