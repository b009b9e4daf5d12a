// Renderer: draws the scene's cameras, then hands the UI pass its tools.
//
// World pass: every enabled camera of the scene, by depth, clears its
// viewport as its clear flags say and draws the active MeshRenderers whose
// layer is in its culling mask. Opaque objects are grouped by (mesh, shader
// variant, texture) and drawn instanced, one call per group, so thousands of
// boxes cost a handful of calls; transparent ones are drawn after them,
// farthest first. Lighting: one directional light and ambient (Light).
// The renderer owns its GL objects, the texture cache, the sprite batch and
// the GL copies of the glyph atlas; it lives inside the GL context that
// made it (RenderHost). Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "host/render/GL.h"
#include "host/render/Mesh.h"
#include "host/render/Shader.h"
#include "host/render/SpriteBatch.h"
#include "host/render/Texture.h"

namespace host {

class Scene;
class Camera;
class MeshRenderer;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;   // world draws this frame
    int instances = 0;   // world objects drawn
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

    // Draws every camera of the scene.
    void RenderWorld(const Scene& scene);
    // Draws one camera (the viewer and tests).
    void RenderCamera(const Scene& scene, const Camera& camera);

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
        float threshold;
    };
    struct Item {
        uint64_t key;
        float depth;
        uint32_t instance;
        GLuint texture;
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    enum Variant : unsigned { Lit = 1, Textured = 2, Dissolve = 4 };
    ShaderProgram& Program(unsigned variant);
    void DrawRun(const Item* begin, const Item* end, bool transparent, const glm::mat4& viewProj,
                 const glm::vec3& lightDir, const glm::vec3& lightColor, const glm::vec3& ambient);

    glm::ivec4 m_view{0, 0, 1, 1};
    std::array<GpuMesh, PrimitiveTypeCount> m_meshes{};
    std::array<std::unique_ptr<ShaderProgram>, 8> m_programs{};
    GLuint m_instanceBuffer = 0;
    size_t m_instanceCapacity = 0;
    std::vector<Instance> m_instances;
    std::vector<Instance> m_sorted;
    std::vector<Item> m_items;
    TextureCache m_textures;
    SpriteBatch m_sprites;
    struct GlyphPageTex {
        std::unique_ptr<Texture> texture;
        uint64_t version = 0;
    };
    std::vector<GlyphPageTex> m_glyphPages;
    uint64_t m_glyphGeneration = 0;
    RenderStats m_stats;
};

}  // namespace host
