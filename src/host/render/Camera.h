// Camera and Light: how the world is seen and lit.
//
// Cameras draw in order of `depth` (lower first) into their viewport rect of
// the game view, clearing as their clear flags say, and draw only objects
// whose layer is in their culling mask. A camera looks along its transform's
// forward (+z), with +y up and +x to the right on screen.
// One directional light (the first enabled, active one) lights lit
// materials, with a hemisphere ambient: `ambient` from the sky above,
// `groundAmbient` (by default the same grey as `ambient`'s) bounced from below, blended by
// how far a surface faces up. Light values are linear; lit colours are
// authored in sRGB, lit in linear space (a power-of-2 curve) and written back.
// A HoleShadow marks a rectangular pit open to the sky: lit surfaces inside
// its footprint and below its rim lose the key light where the rim stands
// between them and the light (softly), and some sky near its walls.
// Screen points are game-view pixels with the origin bottom-left (Screen).
// JSON: "Camera" {"orthographic", "orthographicSize", "fieldOfView",
// "nearClipPlane", "farClipPlane", "depth", "clearFlags": "SolidColor" |
// "Depth" | "Nothing", "backgroundColor", "cullingMask": [layer names] or
// "Everything", "rect": [x, y, w, h]}; "Light" {"color", "intensity",
// "ambient", "groundAmbient"}; "HoleShadow" {"size": [x, z], "softness"}.
// Main thread only.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/render/Registry.h"

#include "host/ui/CameraProjector.h"

namespace host {

class FieldTable;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera final : public Component, public ui::ICameraProjector, public Registered<Camera> {
public:
    Camera() { Enrol(this); }
    // How UI canvases placed by this camera see it.
    ui::CameraProjection GetProjection() const override;
    std::string_view TypeName() const override { return "Camera"; }
    static const FieldTable& Fields();

    bool enabled = true;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = Layers::Everything;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised x, y, width, height

    // Viewport in game-view pixels (x, y from bottom-left, width, height).
    glm::vec4 pixelRect() const;
    float aspect() const;
    glm::mat4 projectionMatrix() const;
    // World to view space, with the view looking along -z as OpenGL expects.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Screen (x, y in pixels; z distance from the camera along its forward) to world.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // World to screen (x, y in pixels; z distance along the camera's forward).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    // The camera with the lowest depth tagged "MainCamera", else any enabled one.
    static Camera* main();

private:
    // GetProjection's last answer and what it was made from (canvases ask every frame).
    struct ProjectionCache {
        const Transform* transform = nullptr;
        uint64_t version = 0;
        int screenWidth = 0, screenHeight = 0;
        bool orthographic = false;
        float orthographicSize = 0, fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0;
        glm::vec4 rect{0.0f};
        ui::CameraProjection projection;
    };
    mutable ProjectionCache m_projection;
};

class Light final : public Component, public Registered<Light> {
public:
    Light() { Enrol(this); }
    std::string_view TypeName() const override { return "Light"; }
    static const FieldTable& Fields();

    bool enabled = true;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f};
    glm::vec3 groundAmbient{0.35f};

    // The light that lights the scene, or nullptr.
    static Light* Active(const Scene* scene);
};

// The object's position is the centre of the pit's rim; the pit's sides run
// along the world's x and z axes.
class HoleShadow final : public Component, public Registered<HoleShadow> {
public:
    HoleShadow() { Enrol(this); }
    std::string_view TypeName() const override { return "HoleShadow"; }
    static const FieldTable& Fields();

    bool enabled = true;
    glm::vec2 size{8.0f, 8.0f};  // footprint along world x and z
    float softness = 0.35f;      // width of the shadow's edge, world units
};

}  // namespace host
