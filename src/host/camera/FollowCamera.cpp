// FollowCamera: the damped follow and the target link.
#include "host/camera/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"

namespace host {

FollowCamera::FollowCamera() : m_token(std::make_shared<FollowCamera*>(this)) {}

FollowCamera::~FollowCamera() {
    *m_token = nullptr;
}

std::unique_ptr<Component> FollowCamera::Clone() const {
    auto c = std::make_unique<FollowCamera>();
    c->offset = offset;
    c->smoothTime = smoothTime;
    c->unscaledTime = unscaledTime;
    c->m_orthographicSize = m_orthographicSize;
    c->m_orthographicSizeSet = m_orthographicSizeSet;
    c->SetTargetObject(m_target ? m_target : loadedTarget);
    c->m_snapOnStart = true;
    return c;
}

void FollowCamera::RemapReferences(const std::function<GameObject*(GameObject*)>& map) {
    if (m_target) SetTargetObject(map(m_target));
}

Transform* FollowCamera::target() const {
    return m_target ? &m_target->transform() : nullptr;
}

void FollowCamera::SetTargetObject(GameObject* object) {
    if (object == m_target) return;
    m_target = object;
    if (!object) return;
    FollowTargetLink* link = object->GetComponent<FollowTargetLink>();
    if (!link) link = object->AddComponent<FollowTargetLink>();
    auto& cams = link->m_cameras;
    std::erase_if(cams, [](const std::weak_ptr<FollowCamera*>& w) { return w.expired() || !*w.lock(); });
    bool known = false;
    for (auto& w : cams)
        if (w.lock() == m_token) known = true;
    if (!known) cams.push_back(m_token);
}

void FollowCamera::Follow(Transform* t, bool snap) {
    SetTargetObject(t ? t->gameObject() : nullptr);
    if (snap) SnapToTarget();
}

void FollowCamera::SnapToTarget() {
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
    if (smoothTime <= 0.0f) {
        m_velocity = glm::vec3(0.0f);
        self.SetPosition(goal);
        return;
    }
    if (dt <= 0.0f) return;
    // Critically damped spring, integrated exactly enough for any frame time
    // (a rational approximation of the exponential).
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 current = self.position();
    glm::vec3 change = current - goal;
    glm::vec3 temp = (m_velocity + omega * change) * dt;
    m_velocity = (m_velocity - omega * temp) * decay;
    glm::vec3 next = goal + (change + temp) * decay;
    self.SetPosition(next);
}

FollowTargetLink::~FollowTargetLink() {
    for (auto& w : m_cameras)
        if (auto token = w.lock(); token && *token && (*token)->m_target == gameObject())
            (*token)->m_target = nullptr;
}

// JSON: "FollowCamera" {"target": path, "offset": [x, y, z], "smoothTime": 0.3,
// "orthographicSize": 5, "unscaledTime": false}.
MERGEDIG_REGISTER_COMPONENT(FollowCamera, "FollowCamera", [](FollowCamera& c, FieldReader& r) {
    r.ReadObjectRef("target", c.loadedTarget);
    r.Read("offset", c.offset);
    if (r.Read("smoothTime", c.smoothTime) && c.smoothTime < 0.0f) r.Fail("smoothTime", "cannot be negative");
    float size = 0.0f;
    if (r.Read("orthographicSize", size)) {
        if (size <= 0.0f)
            r.Fail("orthographicSize", "must be above 0");
        else
            c.SetOrthographicSize(size);
    }
    r.Read("unscaledTime", c.unscaledTime);
});

}  // namespace host
