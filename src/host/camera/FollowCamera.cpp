// FollowCamera: the damped follow and the target link.
#include "host/camera/FollowCamera.h"

#include "host/camera/CameraNudge.h"

#include <algorithm>
#include <cmath>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"

namespace host {

// The token is a shared cell holding this camera's address. Links on targets keep weak references
// to it, so they can reach the camera without owning it; the destructor sets the cell to null,
// which also covers a holder that has locked it.
FollowCamera::FollowCamera() : m_token(std::make_shared<FollowCamera*>(this)) {}

FollowCamera::~FollowCamera() {
    *m_token = nullptr;
}

Transform* FollowCamera::target() const {
    return m_target ? &m_target->transform() : nullptr;
}

void FollowCamera::SetTargetObject(GameObject* object) {
    if (object == m_target) return;
    // The previous target's link keeps its reference to this camera. That does no harm, since the
    // link's destructor clears m_target only if it still points at the link's own object.
    m_target = object;
    if (!object) return;
    FollowTargetLink* link = object->GetComponent<FollowTargetLink>();
    if (!link) link = object->AddComponent<FollowTargetLink>();
    auto& cams = link->m_cameras;
    // Drops cameras that are gone, so a long-lived target does not collect dead entries.
    std::erase_if(cams, [](const std::weak_ptr<FollowCamera*>& w) { return w.expired() || !*w.lock(); });
    bool known = false;
    for (auto& w : cams)
        if (w.lock() == m_token) known = true;
    // A camera returning to an earlier target is already listed there, hence the check against
    // duplicates.
    if (!known) cams.push_back(m_token);
}

void FollowCamera::Follow(Transform* t, bool snap) {
    SetTargetObject(t ? t->gameObject() : nullptr);
    if (snap) SnapToTarget();
}

void FollowCamera::SnapToTarget() {
    // Without this the glide's old speed would carry the camera away from the target on the next
    // step.
    m_velocity = glm::vec3(0.0f);
    if (m_target && gameObject())
        gameObject()->transform().SetPosition(m_target->transform().position() + offset);
}

void FollowCamera::SetOrthographicSize(float size) {
    m_orthographicSize = size;
    m_orthographicSizeSet = true;
    ApplyOrthographicSize();
}

float FollowCamera::orthographicSize() const {
    if (!m_orthographicSizeSet && gameObject())
        if (const Camera* c = gameObject()->GetComponent<Camera>()) return c->orthographicSize;
    return m_orthographicSize;
}

void FollowCamera::ApplyOrthographicSize() {
    if (!m_orthographicSizeSet || !gameObject()) return;
    if (Camera* c = gameObject()->GetComponent<Camera>()) c->orthographicSize = m_orthographicSize;
}

void FollowCamera::Awake() {
    if (loadedTarget) {
        SetTargetObject(loadedTarget);
        // Emptied once taken over, so from here on m_target alone says what is followed. The snap
        // itself waits for Start.
        loadedTarget = nullptr;
        m_snapOnStart = true;
    }
}

void FollowCamera::Start() {
    if (m_snapOnStart) SnapToTarget();
    m_snapOnStart = false;
    ApplyOrthographicSize();
}

void FollowCamera::LateUpdate() {
    Step(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void FollowCamera::Step(float dt) {
    ApplyOrthographicSize();
    if (!m_target || !gameObject()) return;
    Transform& self = gameObject()->transform();
    glm::vec3 goal = m_target->transform().position() + offset;
    // The haptic nudge of the last step is taken off first: the spring never sees it.
    const glm::vec3 nudge = CameraNudge::Offset();
    // Recovers the position the spring produced. If the last step wrote y = 9.98 with a nudge of
    // -0.02, the spring continues from 10.0.
    const glm::vec3 current = self.position() - m_nudgeApplied;
    m_nudgeApplied = nudge;
    // Also keeps a zero smoothTime out of the division below.
    if (smoothTime <= 0.0f) {
        m_velocity = glm::vec3(0.0f);
        self.SetPosition(goal + nudge);
        return;
    }
    // With no time passing the spring stands still and keeps its velocity, but the nudge is still
    // updated because it runs on unscaled time.
    if (dt <= 0.0f) {
        self.SetPosition(current + nudge);
        return;
    }
    // Critically damped spring, integrated exactly enough for any frame time
    // (a rational approximation of the exponential).
    float omega = 2.0f / smoothTime;
    // With smoothTime 0.3 and a frame of 1/60 s, omega is about 6.67, x about 0.111 and decay
    // about 0.895. A camera at rest one unit from its goal gets temp = 0.111 and ends at 1.111 *
    // 0.895, about 0.994 units away: it starts gently and gathers speed over later frames.
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - goal;
    glm::vec3 temp = (m_velocity + omega * change) * dt;
    // temp must be computed before this line, since it needs the velocity from the start of the
    // step.
    m_velocity = (m_velocity - omega * temp) * decay;
    glm::vec3 next = goal + (change + temp) * decay;
    self.SetPosition(next + nudge);
}

FollowTargetLink::~FollowTargetLink() {
    // Cameras that were destroyed or have moved on to another target are skipped; the others lose
    // their target before the object's memory goes.
    for (auto& w : m_cameras)
        if (auto token = w.lock(); token && *token && (*token)->m_target == gameObject())
            (*token)->m_target = nullptr;
}

// JSON: "FollowCamera" {"target": path, "offset": [x, y, z], "smoothTime": 0.3,
// "orthographicSize": 5, "unscaledTime": false}.
const FieldTable& FollowCamera::Fields() {
    static const FieldTable table{
        // A copy follows what the original follows, and snaps there when it starts.
        Ref("target", &FollowCamera::loadedTarget).Get([](const FollowCamera& c) {
            return c.m_target ? c.m_target : c.loadedTarget;
        }),
        Field("offset", &FollowCamera::offset),
        Field("smoothTime", &FollowCamera::smoothTime).NotNegative(),
        Field("orthographicSize", &FollowCamera::m_orthographicSize)
            .Above(0.0f)
            .Set(&FollowCamera::SetOrthographicSize)
            .NoCopy(),
        Field("unscaledTime", &FollowCamera::unscaledTime),
        // Only a size that was set is the copy's own; otherwise it keeps the camera's.
        AfterCopy<FollowCamera>([](const FollowCamera& from, FollowCamera& to) {
            if (from.m_orthographicSizeSet) to.SetOrthographicSize(from.m_orthographicSize);
        }),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(FollowCamera, "FollowCamera");

}  // namespace host
