// CameraAssistComponent: pans and zooms the main camera over a target's ground.
//
// Idle until a camera target (IBeShowCameraTarget) is set. With one, the
// component keeps a focus node ("moveNode", a child) whose wanted local
// position m_MovePos follows outside-UI drags on the target's XZ ground;
// pinches and the wheel change the wanted orthographic size (when
// IsControlOrthoSize) within the target's limits; every change is clamped so
// that the view's footprint on the ground stays inside the target's bounds
// (a footprint wider than the bounds centres on them instead). After all
// per-frame updates the size and the focus glide there (critically damped,
// 0.05 s and 0.1 s) and the camera is placed at focus - forward x Distance.
// Every frame the component also takes the main camera's yaw, so its local
// space turns with the view. Without a target touch events leave the camera
// alone. ShowCameraLine / CameraAssistLineColor are settings of a debug
// drawing of the view outline, drawn in the debug overlay.
// Owned by its GameObject. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "framework/components/GameFrameComponent.h"
#include "framework/core/Enum.h"
#include "framework/core/EventPool.h"

namespace host {
class Camera;
class FieldTable;
}  // namespace host

namespace GameFrame {

enum class AxisType : int32_t { XY = 0, XZ = 1, YZ = 2 };
GAMEFRAME_ENUM_NAMES(AxisType, XY, XZ, YZ)

// Points p with dot(normal, p) + distance = 0.
struct GroundPlane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    // Where the ray meets the plane ahead of its origin; false when it does not.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, glm::vec3& hit) const;
};

class IBeShowCameraTarget {
public:
    virtual ~IBeShowCameraTarget() = default;
    virtual AxisType GetAxisType() const = 0;
    virtual GroundPlane Plane() const = 0;
    // Distance of the camera from its focus point along its forward axis.
    virtual float Distance() const = 0;
    virtual float MoveSpeed() const = 0;
    virtual glm::vec2 Offset() const = 0;
    // World position of the focus at start.
    virtual glm::vec3 InitPos() const = 0;
    virtual float OrthographicSize() const = 0;
    virtual float MaxOrthoSize() const = 0;
    virtual float MinOrthoSize() const = 0;
    // [minimum x, maximum x, maximum z, minimum z] in the component's local space.
    virtual std::array<float, 4> GetClampPoint(const glm::vec3& currentPos) const = 0;
};

// The four corners where the view meets the ground (top-left, top-right,
// bottom-left, bottom-right), its centre, and the reach distances from the
// centre to its bounding lines [left, right, top, bottom].
struct ViewFootprint {
    std::array<glm::vec3, 4> corners{};
    glm::vec3 centre{0.0f};
    std::array<float, 4> reach{};
};

class CameraAssistComponent : public GameFrameComponent {
public:
    bool ShowCameraLine = true;
    glm::vec4 CameraAssistLineColor{0.0f, 1.0f, 0.0f, 1.0f};
    bool IsControlOrthoSize = false;

    IBeShowCameraTarget* m_BeShowCameraTarget = nullptr;
    host::GameObject* moveNode = nullptr;
    host::Camera* m_ShowCamera = nullptr;
    glm::vec3 m_MovePos{0.0f};
    glm::vec2 m_startViewPos{0.0f};
    glm::vec3 _prevPosition{0.0f};
    float endOrthoSize = 0.0f;
    float speed = 0.0f;
    glm::vec3 velocity{0.0f};

    // null clears the target. With isInit the focus jumps to the target's InitPos (clamped).
    void SetBeShowCameraTarget(IBeShowCameraTarget* target, bool isInit);
    // Focuses where the camera's forward ray through worldPosition meets the target's ground.
    void SetMoveNode(const glm::vec3& worldPosition);
    // The footprint of the camera as it is now.
    ViewFootprint Footprint() const;
    // Clamps m_MovePos so the footprint stays inside the target's bounds.
    void CheckCurrentPos();

    void OnEvent_ShowTouchEventArg(void* sender, GameEventArgs& e);

    static const host::FieldTable& Fields();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnOverlay() override;

private:
    void PlaceCamera();
    bool m_Subscribed = false;
};

// The critically damped glide used by the camera (smooth time in seconds, no speed limit).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

}  // namespace GameFrame
