// CameraAssistComponent: the footprint, the clamp, the glide and the touch reaction.
#include "framework/components/touch/CameraAssistComponent.h"

#include <algorithm>
#include <cmath>

#include "framework/components/CameraUtility.h"
#include "framework/components/EventComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/RegisterComponent.h"
#include "framework/components/touch/TouchScreenComponent.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/render/Camera.h"
#include "host/render/OverlayDraw.h"

namespace GameFrame {

// Steers the main camera by moving a wanted focus point and letting the view glide after it. Touch
// events, SetMoveNode and an initial target write m_MovePos in this component's local space, and
// CheckCurrentPos then limits it using the ground footprint of the view. LateUpdate damps the
// child node and the orthographic size towards the wanted values, then places the camera from the
// node. The target is borrowed, so it must be cleared here before it is destroyed.
const host::FieldTable& CameraAssistComponent::Fields() {
    static const host::FieldTable table{
        host::Field("ShowCameraLine", &CameraAssistComponent::ShowCameraLine),
        host::Field("CameraAssistLineColor", &CameraAssistComponent::CameraAssistLineColor),
        host::Field("IsControlOrthoSize", &CameraAssistComponent::IsControlOrthoSize),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(CameraAssistComponent, "GameFrame.CameraAssistComponent", GameFrameComponent);

// Solves dot(normal, origin + t * direction) + distance = 0 for t. From height 10 straight down
// onto y = 0, along is -1 and t is 10. The direction need not have unit length, and hit is left
// untouched on failure.
bool GroundPlane::Raycast(const glm::vec3& origin, const glm::vec3& direction, glm::vec3& hit) const {
    const float along = glm::dot(normal, direction);
    // A ray parallel to the plane would divide by almost zero.
    if (std::abs(along) < 1e-7f) return false;
    const float t = -(glm::dot(normal, origin) + distance) / along;
    if (t < 0) return false;
    hit = origin + direction * t;
    return true;
}

// Advances a critically damped spring by one step. The caller must keep velocity between calls,
// since it carries the motion from frame to frame. From 0 to 1 at rest, with smoothTime 0.1 and a
// step of 0.02, the result is about 0.06 and the velocity about 5.4.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so long frames do not make
    // the glide blow up. At x = 0.4 it gives about 0.67.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        // Without this the leftover speed would push the next step beyond the target.
        velocity = 0.0f;
    }
    return result;
}

// Each axis is damped with its own velocity component, so one can arrive and stop while the others
// still move.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime);
    return out;
}

void CameraAssistComponent::Start() {
    // May be null this early; Update looks again until a camera exists.
    m_ShowCamera = MainCamera();
    EventComponent* events = GameEntry::GetComponent<EventComponent>();
    if (!events) {
        Log::Fatal("Event component is invalid.");
        return;
    }
    events->Subscribe(ShowTouchEventArg::EventId(),
                      EventHandler::Bind(this, &CameraAssistComponent::OnEvent_ShowTouchEventArg));
    m_Subscribed = true;
    // A node assigned beforehand is kept.
    if (!moveNode) moveNode = gameObject()->CreateChild("moveNode");
}

void CameraAssistComponent::OnDestroy() {
    if (m_Subscribed)
        if (EventComponent* events = GameEntry::GetComponent<EventComponent>()) {
            // Bound to the same object and method as in Start, so that it matches that
            // subscription.
            const EventHandler h =
                EventHandler::Bind(this, &CameraAssistComponent::OnEvent_ShowTouchEventArg);
            if (events->Check(ShowTouchEventArg::EventId(), h))
                events->Unsubscribe(ShowTouchEventArg::EventId(), h);
        }
    m_Subscribed = false;
    m_BeShowCameraTarget = nullptr;
    GameFrameComponent::OnDestroy();
}

void CameraAssistComponent::Update() {
    if (!m_ShowCamera) m_ShowCamera = MainCamera();
    if (!m_ShowCamera) return;
    const glm::vec3 own = transform()->eulerAngles();
    const float yaw = m_ShowCamera->gameObject()->transform().eulerAngles().y;
    // m_MovePos is local, so sharing the camera's yaw makes its x and z run along the view's
    // sideways and forward directions. Pitch and roll stay as they are.
    if (own.y != yaw) transform()->SetEulerAngles(glm::vec3(own.x, yaw, own.z));
}

void CameraAssistComponent::LateUpdate() {
    if (!m_BeShowCameraTarget || !m_ShowCamera || !moveNode) return;
    const float dt = host::Time::DeltaTime();
    // The wanted size has no effect on a perspective camera or while size control is off.
    if (IsControlOrthoSize && m_ShowCamera->orthographic)
        m_ShowCamera->orthographicSize =
            SmoothDamp(m_ShowCamera->orthographicSize, endOrthoSize, speed, 0.05f, dt);
    host::Transform& node = moveNode->transform();
    node.SetLocalPosition(SmoothDamp(node.localPosition(), m_MovePos, velocity, 0.1f, dt));
    // Must follow the node's move, because the camera position is derived from the node's world
    // position.
    PlaceCamera();
}

// Needs the target, the camera and the node to be set; callers check this. With the focus at the
// origin, forward (0, -1, 0) and Distance 10, the camera lands at height 10.
void CameraAssistComponent::PlaceCamera() {
    host::Transform& camera = m_ShowCamera->gameObject()->transform();
    camera.SetPosition(moveNode->transform().position() -
                       camera.forward() * m_BeShowCameraTarget->Distance());
}

void CameraAssistComponent::SetBeShowCameraTarget(IBeShowCameraTarget* target, bool isInit) {
    m_BeShowCameraTarget = target;
    if (!target) return;
    if (!m_ShowCamera) m_ShowCamera = MainCamera();
    if (!m_ShowCamera) return;
    if (isInit) {
        // InitPos is in world space, while the focus and its bounds are local.
        m_MovePos = transform()->InverseTransformPoint(target->InitPos());
        CheckCurrentPos();
        if (moveNode) {
            moveNode->transform().SetLocalPosition(m_MovePos);
            // Drops speed left from an earlier glide, which would carry the view away from the new
            // position.
            velocity = glm::vec3(0.0f);
            PlaceCamera();
        }
    }
    // A target size of 0 leaves the camera's size alone.
    if (m_ShowCamera->orthographic && target->OrthographicSize() != 0.0f) {
        m_ShowCamera->orthographicSize = target->OrthographicSize();
        // The wanted size is set along with the actual one, so LateUpdate does not glide back to
        // an older value.
        endOrthoSize = target->OrthographicSize();
    }
}

void CameraAssistComponent::SetMoveNode(const glm::vec3& worldPosition) {
    if (!m_BeShowCameraTarget || !m_ShowCamera) return;
    const glm::vec3 forward = m_ShowCamera->gameObject()->transform().forward();
    glm::vec3 hit;
    // The ray starts Distance behind the point, so a point somewhat beyond the plane still finds
    // its ground position. On a miss the focus stays put.
    if (!m_BeShowCameraTarget->Plane().Raycast(worldPosition - forward * m_BeShowCameraTarget->Distance(),
                                               forward, hit))
        return;
    // Only the wanted position changes; the view glides there in LateUpdate.
    m_MovePos = transform()->InverseTransformPoint(hit);
    CheckCurrentPos();
}

namespace {
// Distance from c to the line through a and b.
float LineDistance(const glm::vec3& c, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // With a and b equal there is no line, so the distance to that point is used and a division by
    // zero avoided.
    if (len2 <= 0) return glm::length(c - a);
    return glm::length(c - (a + ab * (glm::dot(c - a, ab) / len2)));
}
}  // namespace

ViewFootprint CameraAssistComponent::Footprint() const {
    ViewFootprint f;
    if (!m_ShowCamera || !m_BeShowCameraTarget) return f;
    const GroundPlane plane = m_BeShowCameraTarget->Plane();
    const host::Transform& t = m_ShowCamera->gameObject()->transform();
    const glm::vec3 pos = t.position(), forward = t.forward(), right = t.right(), up = t.up();
    const float aspect = m_ShowCamera->aspect();
    auto cast = [&](const glm::vec3& origin, const glm::vec3& dir) {
        glm::vec3 hit(0.0f);
        // A miss counts as the world origin, so the result describes the view only when all five
        // rays meet the plane.
        if (!plane.Raycast(origin, dir, hit)) hit = glm::vec3(0.0f);
        return hit;
    };
    // This corner order is relied on by the reach lines below and by the outline in OnOverlay.
    const float sx[4] = {-1, 1, -1, 1}, sy[4] = {1, 1, -1, -1};  // TL, TR, BL, BR
    if (m_ShowCamera->orthographic) {
        // Under size control the wanted size is used, so the focus is limited for the view the
        // zoom will end at. A size of 5 with aspect 1.5 spans 5 up and 7.5 sideways from the
        // centre.
        const float halfH = IsControlOrthoSize ? endOrthoSize : m_ShowCamera->orthographicSize;
        const float halfW = halfH * aspect;
        for (int i = 0; i < 4; ++i)
            f.corners[i] = cast(pos + right * (sx[i] * halfW) + up * (sy[i] * halfH), forward);
    } else {
        // Perspective rays share one origin and fan out: a field of view of 60 degrees gives a
        // slope of about 0.58 at the top and bottom edges.
        const float tanHalf = std::tan(glm::radians(m_ShowCamera->fieldOfView) * 0.5f);
        for (int i = 0; i < 4; ++i)
            f.corners[i] = cast(pos, forward + right * (sx[i] * tanHalf * aspect) + up * (sy[i] * tanHalf));
    }
    f.centre = cast(pos, forward);
    const glm::vec3& tl = f.corners[0];
    const glm::vec3& tr = f.corners[1];
    const glm::vec3& bl = f.corners[2];
    const glm::vec3& br = f.corners[3];
    if (m_ShowCamera->orthographic) {
        f.reach = {LineDistance(f.centre, tl, bl), LineDistance(f.centre, tr, br),
                   LineDistance(f.centre, tl, tr), LineDistance(f.centre, bl, br)};
    } else {
        // The sides run through the near corners, square to the far edge.
        const glm::vec3 across = glm::cross(plane.normal, tr - tl);
        // For a flat plane and a far edge along x, across runs along z, so left and right are
        // measured at the near edge, not along the slanted sides.
        f.reach = {LineDistance(f.centre, bl, bl + across), LineDistance(f.centre, br, br + across),
                   LineDistance(f.centre, tl, tr), LineDistance(f.centre, bl, br)};
    }
    return f;
}

void CameraAssistComponent::CheckCurrentPos() {
    if (!m_BeShowCameraTarget || !m_ShowCamera) return;
    const std::array<float, 4> bounds = m_BeShowCameraTarget->GetClampPoint(m_MovePos);
    // The maximum z comes before the minimum in this array.
    const float minX = bounds[0], maxX = bounds[1], maxZ = bounds[2], minZ = bounds[3];
    const ViewFootprint f = Footprint();
    const float left = f.reach[0], right = f.reach[1], top = f.reach[2], bottom = f.reach[3];
    const glm::vec2 offset = m_BeShowCameraTarget->Offset();
    // The test also keeps the clamp's lower limit from exceeding its upper one. With bounds -10 to
    // 10 and reaches of 4, x stays within -6 to 6; with reaches of 12 it becomes the middle, 0,
    // plus the offset.
    if (left + right > maxX - minX)
        m_MovePos.x = (minX + maxX) * 0.5f + offset.x;
    else
        m_MovePos.x = std::clamp(m_MovePos.x, minX + left, maxX - right);
    // When the view is too deep, an orthographic one is centred, while a perspective one puts its
    // near edge on the minimum: minimum -10 and bottom 6 give z = -4 before the offset.
    if (top + bottom > maxZ - minZ)
        m_MovePos.z = m_ShowCamera->orthographic ? (maxZ + minZ) * 0.5f + offset.y : minZ + bottom + offset.y;
    else
        m_MovePos.z = std::clamp(m_MovePos.z, minZ + bottom, maxZ - top);
}

void CameraAssistComponent::OnEvent_ShowTouchEventArg(void* sender, GameEventArgs& e) {
    if (!m_BeShowCameraTarget || !m_ShowCamera) return;
    auto& touch = static_cast<ShowTouchEventArg&>(e);
    const glm::vec4 pr = m_ShowCamera->pixelRect();
    auto viewport = [&](const glm::vec3& p) {
        // Dividing by the camera's pixel size makes a drag independent of resolution; an empty
        // rectangle yields 0.
        return glm::vec2(pr.z > 0 ? (p.x - pr.x) / pr.z : 0.0f, pr.w > 0 ? (p.y - pr.y) / pr.w : 0.0f);
    };
    switch (touch.Type) {
        case ScreenTouchType::TouchStartWithOutUI:
            m_startViewPos = viewport(touch.TouchPos);
            // The drag is measured from this focus and the start point, so both must be stored
            // together.
            _prevPosition = m_MovePos;
            break;
        case ScreenTouchType::TouchMovingWithOutUI: {
            const AxisType axis = m_BeShowCameraTarget->GetAxisType();
            if (axis != AxisType::XZ) {
                Log::Warning("AxisType:{0} not deal", axis);
                return;
            }
            const glm::vec2 v = viewport(touch.TouchPos);
            const float moveSpeed = m_BeShowCameraTarget->MoveSpeed();
            // The focus moves against the finger so that the ground follows it: from 0.5 to 0.4 at
            // speed 20 adds 2. Working from the start values keeps clamped moves from adding up
            // over the drag.
            m_MovePos.x = _prevPosition.x + (m_startViewPos.x - v.x) * moveSpeed;
            m_MovePos.z = _prevPosition.z + (m_startViewPos.y - v.y) * moveSpeed;
            break;
        }
        case ScreenTouchType::EnlargeScreen:
            // Enlarging means a smaller orthographic size, so it steps down to the minimum, for
            // example from 5 to 4.5.
            if (IsControlOrthoSize)
                endOrthoSize = std::max(endOrthoSize - 0.5f, m_BeShowCameraTarget->MinOrthoSize());
            break;
        case ScreenTouchType::ShrinkScreen:
            if (IsControlOrthoSize)
                endOrthoSize = std::min(endOrthoSize + 0.5f, m_BeShowCameraTarget->MaxOrthoSize());
            break;
        default:
            return;
    }
    // Zooming needs the clamp too, since a larger view may no longer fit at the current focus.
    CheckCurrentPos();
}

void CameraAssistComponent::OnOverlay() {
    if (!ShowCameraLine || !m_BeShowCameraTarget || !m_ShowCamera || !host::OverlayDraw::FrameOpen()) return;
    // The footprint outline, in game-view pixels turned to the overlay's top-left origin.
    const ViewFootprint f = Footprint();
    // Corners are stored row by row, so this order walks around the outline and closes it instead
    // of crossing it.
    const int order[5] = {0, 1, 3, 2, 0};
    const glm::vec4 colour(CameraAssistLineColor.r, CameraAssistLineColor.g, CameraAssistLineColor.b,
                           CameraAssistLineColor.a);
    const float height = static_cast<float>(host::Screen::height());
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 a = m_ShowCamera->WorldToScreenPoint(f.corners[order[i]]);
        const glm::vec3 b = m_ShowCamera->WorldToScreenPoint(f.corners[order[i + 1]]);
        // Screen points count y from the bottom: at height 1080, y = 100 becomes 980.
        host::OverlayDraw::BackgroundLine(glm::vec2(a.x, height - a.y), glm::vec2(b.x, height - b.y), colour,
                                          2.0f);
    }
}

}  // namespace GameFrame
