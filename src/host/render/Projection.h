// Projection: render textures, projectors and replacement shaders.
//
// A RenderTexture is a texture cameras draw into (Camera::targetTexture):
// its size, format (single-channel 8-bit or RGBA), depth bits (0: none),
// filtering and wrapping. It is a description the game owns; the renderer
// makes and frees the GL side (matched by id(), never reused), so it works
// headless. A Projector casts a texture (its material's "_ShadowTex") along
// its forward axis onto the lit surfaces inside its box, except objects on
// its ignoreLayers: the red channel darkens them towards the material's
// colour by its alpha. A ReplacementShader is a set of subshaders keyed by
// the value of a material tag ("RenderType"); a camera drawing with one
// draws each object with the matching subshader, or not at all. The built-in
// "BlobShadowCaster" has "BlobShadow": the coverage of the material
// (texture alpha x colour alpha, the larger where shadows overlap), and
// "Opaque": full coverage.
// Blob shadows are drawn this way: soft disc quads on the layer "Shadow",
// material "renderType": "BlobShadow", seen only by a shadow camera that
// draws them with "BlobShadowCaster" into a render texture its projector
// casts onto the ground (the game's ProjectionComponent sets that up).
// JSON: "Projector" {"orthographic", "orthographicSize", "fieldOfView",
// "aspectRatio", "nearClipPlane", "farClipPlane", "ignoreLayers": [names],
// "color"}. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "host/core/Component.h"
#include "host/render/Registry.h"

namespace host {

class FieldTable;

enum class RenderTextureFormat { R8, RGBA8 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class RenderTexture final : public Registered<RenderTexture> {
public:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    std::string name;
    int antiAliasing = 1;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int depth() const { return m_depth; }
    RenderTextureFormat format() const { return m_format; }
    uint64_t id() const { return m_id; }

private:
    int m_width, m_height, m_depth;
    RenderTextureFormat m_format;
    uint64_t m_id;
};

enum class ReplacementOutput { Coverage, Solid };

struct ReplacementShader {
    std::string name;
    std::vector<std::pair<std::string, ReplacementOutput>> subShaders;
    // The subshader for a tag value, or nullptr.
    const ReplacementOutput* Match(std::string_view tagValue) const;
    // A built-in replacement shader by name, or nullptr.
    static const ReplacementShader* Find(std::string_view name);
};

// What a projector casts: textures by property name, and the shade's colour (alpha: strength).
class ProjectorMaterial {
public:
    glm::vec4 color{0.05f, 0.04f, 0.1f, 0.55f};
    void SetTexture(std::string_view property, RenderTexture* texture);
    RenderTexture* GetTexture(std::string_view property) const;

private:
    std::map<std::string, RenderTexture*, std::less<>> m_textures;
};

class Projector final : public Component, public Registered<Projector> {
public:
    static constexpr const char* ShadowTexProperty = "_ShadowTex";

    Projector() { Enrol(this); }
    std::string_view TypeName() const override { return "Projector"; }
    static const FieldTable& Fields();

    bool enabled = true;
    bool orthographic = true;
    float orthographicSize = 10.0f;  // half the box's height
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    uint32_t ignoreLayers = 0;
    ProjectorMaterial material;

    // World to the projector's clip space (x, y, z in -1..1 inside its box), as Camera's.
    glm::mat4 viewProjectionMatrix() const;
};

}  // namespace host
