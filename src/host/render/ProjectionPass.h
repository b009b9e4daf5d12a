// ProjectionPass: the renderer's GL side of render textures and projectors.
//
// Owns a texture (and framebuffer) per RenderTexture that a camera draws
// into, made on first use from the texture's description and freed when the
// description is gone or changed. RenderTarget draws a camera into its
// texture with its replacement shader (see Projection.h), without depth,
// the larger coverage winning where casters overlap, and puts the previous
// framebuffer and viewport back. Casters outside the camera's box are
// skipped; the rest are drawn instanced, one call per (mesh, texture,
// output) run, from its own copies of the primitives (position and uv
// only), so hundreds of soft discs cost a few calls. ActiveProjector gives what lit surfaces of a scene receive this
// frame: the enabled, active projector nearest the viewing camera whose
// "_ShadowTex" has been drawn (each shown world has its own). Lives inside the GL context of its Renderer. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "host/render/GL.h"
#include "host/render/Mesh.h"
#include "host/render/Shader.h"

namespace host {

class Camera;
class RenderTexture;
class Scene;
class TextureCache;

class ProjectionPass {
public:
    struct Cast {
        bool active = false;
        glm::mat4 viewProjection{1.0f};
        GLuint texture = 0;
        glm::vec4 color{0.0f};
        uint32_t ignoreLayers = 0;
    };

    ProjectionPass();
    ~ProjectionPass();
    ProjectionPass(const ProjectionPass&) = delete;
    ProjectionPass& operator=(const ProjectionPass&) = delete;

    // Draws `camera` (which has a target texture) into that texture; returns the draws made.
    int RenderTarget(const Scene& scene, const Camera& camera, TextureCache& textures);
    // The projector nearest to `viewer` (along the ground) whose texture has been drawn.
    Cast ActiveProjector(const Scene& scene, const glm::vec3& viewer) const;

private:
    struct Target {
        uint64_t id = 0;
        GLuint fbo = 0, texture = 0, depth = 0;
        glm::ivec2 size{0};
        int format = 0, depthBits = 0, filter = 0, wrap = 0;
        bool drawn = false;
    };
    struct CasterMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    Target* TargetOf(const RenderTexture& texture);
    const Target* FindTarget(uint64_t id) const;
    void DropStaleTargets();
    const CasterMesh& MeshOf(PrimitiveType type);
    struct CasterInstance {
        glm::mat4 model;
        float alpha;
    };
    struct Caster {
        uint64_t key;  // mesh, solid, texture
        uint32_t instance;
        GLuint texture;
    };

    std::vector<Target> m_targets;
    std::array<CasterMesh, PrimitiveTypeCount> m_meshes{};
    std::unique_ptr<ShaderProgram> m_program;
    GLuint m_instanceBuffer = 0;
    size_t m_instanceCapacity = 0;
    std::vector<CasterInstance> m_instances, m_sorted;
    std::vector<Caster> m_casters;
};

}  // namespace host
