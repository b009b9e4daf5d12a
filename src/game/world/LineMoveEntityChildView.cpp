// LineMoveEntityChildView: straight steps toward a target.
#include "game/world/LineMoveEntityChildView.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/components/utility/SceneExtensions.h"
#include "framework/core/Type.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"

GAMEFRAME_REGISTER_TYPE(LineMoveEntityChildView, "LineMoveEntityChildView", GameFrame::EntityChildView);

namespace {
constexpr float kArriveDistance = 0.01f;
constexpr float kTurnFactor = 5.0f;
// Unused time carried to the next leg, at most (a walker that stood still
// for long has none: the carry lasts one frame).
constexpr float kMaxSpare = 0.5f;
// A step that ends on the stop circle lands within rounding of it.
constexpr float kStopSlack = 1e-4f;
}  // namespace

void LineMoveEntityChildView::Teleport(const glm::vec3& endPos) {
    if (Root) Root->transform().SetPosition(endPos);
    m_spareFrame = -1;
}

void LineMoveEntityChildView::Spare(float seconds) {
    m_spare = std::min(kMaxSpare, seconds);
    m_spareFrame = host::Time::FrameCount();
    m_spareArrived = false;
}

void LineMoveEntityChildView::Credit(float seconds) {
    if (!(seconds > 0.0f)) return;
    const int64_t frame = host::Time::FrameCount();
    const bool fresh = m_spareFrame >= 0 && (m_spareFrame == frame || m_spareFrame + 1 == frame);
    m_spare = std::min(kMaxSpare, (fresh ? m_spare : 0.0f) + seconds);
    m_spareFrame = frame;
    m_spareArrived = false;
}

float LineMoveEntityChildView::TakeSpare() {
    const int64_t frame = host::Time::FrameCount();
    const bool fresh = m_spareFrame >= 0 && (m_spareFrame == frame || m_spareFrame + 1 == frame);
    const float spare = fresh ? m_spare : 0.0f;
    m_spareFrame = -1;
    m_spare = 0.0f;
    if (!fresh) m_spareArrived = false;
    return spare;
}

void LineMoveEntityChildView::SetDestination(const glm::vec3& endPos, float speed,
                                             const std::function<void()>& arriveAction, float distance) {
    Step(endPos, speed, arriveAction, distance, host::Time::DeltaTime());
}

void LineMoveEntityChildView::Step(const glm::vec3& endPos, float speed,
                                   const std::function<void()>& arriveAction, float distance,
                                   float deltaTime) {
    if (!Root) return;
    host::Transform& t = Root->transform();
    const glm::vec3 pos = t.position();
    const float left = glm::distance(pos, endPos);
    if (left <= kArriveDistance || (distance > 0.0f && left <= distance + kStopSlack)) {
        // This call's frame goes to the next leg, with what the last step left
        // (a walker that keeps arriving where it stands carries one frame, no more).
        const bool walked = !m_spareArrived;
        const float rest = TakeSpare();
        Spare((walked ? rest : 0.0f) + deltaTime);
        m_spareArrived = true;
        if (arriveAction) arriveAction();
        return;
    }
    const float spare = TakeSpare();
    m_speed = speed;
    glm::vec3 flat = endPos - pos;
    flat.y = 0.0f;
    if (deltaTime > 0.0f && glm::length(flat) / deltaTime > kArriveDistance) {
        const glm::quat look = SceneExtensions::LookRotation(glm::normalize(flat));
        float f = kTurnFactor * deltaTime;
        if (f > 1.0f) f = 1.0f;
        t.SetRotation(glm::slerp(t.rotation(), look, f));
    }
    // With a stop distance the way ends on its circle, not at the target: a
    // long frame stops there instead of walking on into the target.
    const float way = distance > 0.0f ? left - distance : left;
    const float step = speed * (deltaTime + spare);
    if (step >= way && distance <= 0.0f)
        t.SetPosition(endPos);
    else if (step > 0.0f)
        t.SetPosition(pos + (endPos - pos) * (std::min(step, way) / left));
    if (step > way && speed > 0.0f) Spare((step - way) / speed);
}

void LineMoveEntityChildView::Clear() {
    m_speed = 0.0f;
    m_spare = 0.0f;
    m_spareFrame = -1;
    m_spareArrived = false;
    GameFrame::EntityChildView::Clear();
}
