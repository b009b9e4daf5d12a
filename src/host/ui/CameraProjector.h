// CameraProjector: how the UI toolkit sees a camera, without knowing the renderer.
//
// Screen-space-camera and world-space canvases need a camera to place them and
// to turn a pointer into a ray. The renderer's camera component implements
// ICameraProjector (a Component may inherit it; Canvas finds it on the camera
// object with GetComponent<ICameraProjector>()). Tests and tools use
// FixedCameraProjector with matrices from MakeOrthographic/MakePerspective.
//
// Conventions: the engine's cameras look along their local +Z with +Y up
// (Transform::forward()). viewProjection maps world points to OpenGL clip space
// (x, y, z in [-w, w]); the helpers below build it that way. Screen points are
// pixels from the bottom-left of the game view (host::Screen, host::Input).
// Plain values and pure functions; main thread by convention.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/core/Component.h"
#include "host/ui/UIGeometry.h"

namespace host::ui {

struct CameraProjection {
    glm::mat4 viewProjection{1.0f};
    glm::vec4 pixelRect{0.0f};  // x, y, width, height in screen pixels
    glm::vec3 position{0.0f};   // camera position in the world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation * glm::vec3(0, 1, 0); }
};

class ICameraProjector {
public:
    virtual ~ICameraProjector() = default;
    // The camera as it is now (the renderer's camera reads its transform and Screen).
    virtual CameraProjection GetProjection() const = 0;
};

// A projector with a stored projection; also a component, so tests and tools
// can put it on a camera object and point a Canvas at that object.
class FixedCameraProjector : public Component, public ICameraProjector {
public:
    FixedCameraProjector() = default;
    explicit FixedCameraProjector(const CameraProjection& p) : projection(p) {}
    CameraProjection GetProjection() const override { return projection; }
    CameraProjection projection;
};

// Builds a projection for a camera at position/rotation looking along its +Z.
CameraProjection MakeOrthographic(const glm::vec3& position, const glm::quat& rotation,
                                  float orthographicSize, const glm::vec4& pixelRect, float nearPlane = 0.3f,
                                  float farPlane = 1000.0f);
CameraProjection MakePerspective(const glm::vec3& position, const glm::quat& rotation,
                                 float verticalFovDegrees, const glm::vec4& pixelRect, float nearPlane = 0.3f,
                                 float farPlane = 1000.0f);

// x, y: screen pixels; z: distance in front of the camera along its forward axis
// (negative behind it).
glm::vec3 WorldToScreenPoint(const CameraProjection& camera, const glm::vec3& world);
// The ray through a screen point, starting on the camera plane, pointing forward.
Ray ScreenPointToRay(const CameraProjection& camera, glm::vec2 screen);
// The world point at `distance` along forward under a screen point.
glm::vec3 ScreenToWorldPoint(const CameraProjection& camera, glm::vec2 screen, float distance);
// Where a ray meets the plane through planePoint with planeNormal; false when parallel.
bool IntersectRayPlane(const Ray& ray, const glm::vec3& planePoint, const glm::vec3& planeNormal,
                       glm::vec3& hit);

}  // namespace host::ui
