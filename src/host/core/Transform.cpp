// Transform: poses and the cached world matrix.
#include "host/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "host/core/GameObject.h"

namespace host {

namespace {
// Turns local poses into world poses and back. A local setter stores its value and calls
// MarkDirty, which flags the object and spreads the dirty bit down the hierarchy; the matrix is
// rebuilt when localToWorldMatrix is next read, the parent's first. World setters convert into the
// parent's space and then use the local setters, so they share that path.
glm::quat EulerToQuat(const glm::vec3& deg) {
    glm::vec3 r = glm::radians(deg);
    // Z first, then X, then Y (so the combined rotation is Y * X * Z).
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of Y * X * Z.
    glm::mat3 m = glm::mat3_cast(q);
    // glm indexes the column first, so this is row 1 of the Z axis, which is -sin(x) for this
    // rotation order.
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, Y and Z turn about the same axis and can't be told apart, so
        // Y takes the whole turn and Z is 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Moves negative angles up by a full turn: -90 reads back as 270.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360.0f;
    return deg;
}
}  // namespace

void Transform::SetLocalPosition(const glm::vec3& p) {
    m_localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    m_localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    m_localScale = s;
    MarkDirty();
}
void Transform::SetLocalPose(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
    m_localPosition = p;
    m_localRotation = glm::normalize(q);
    m_localScale = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(m_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

glm::mat4 Transform::localMatrix() const {
    // Builds translate * rotate * scale, so a point is scaled first and moved last.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    return glm::scale(m, m_localScale);
}

namespace {
// Versions are handed out from one counter as world matrices are worked out
// again, so a transform's version changes exactly when it or an ancestor
// moved since it was last read. Main thread only.
uint64_t s_lastVersion = 1;
}  // namespace

const glm::mat4& Transform::localToWorldMatrix() const {
    if (m_worldDirty) {
        Transform* p = parent();
        // Asking the parent first also cleans it, which keeps the rule that a clean transform has
        // clean ancestors; Invalidate stops early on the strength of it.
        m_world = p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
        m_worldDirty = false;
        m_version = ++s_lastVersion;
    }
    return m_world;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    // Composed from the quaternions up the chain rather than taken out of the matrix, so scale
    // can't distort it.
    return p ? p->rotation() * m_localRotation : m_localRotation;
}

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    // Multiplies axis by axis and ignores rotation, so it is inexact below a rotated parent with
    // uneven scale.
    return p ? p->lossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}

void Transform::SetPosition(const glm::vec3& p) {
    Transform* par = parent();
    SetLocalPosition(par ? glm::vec3(par->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    Transform* par = parent();
    // World rotation is parent * local, so the local one is the parent's inverse times q.
    SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at our own position gives no direction to normalize; the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Looking along the up vector leaves the roll undefined, so with the default worldUp a look
    // straight up or down uses +Z instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAtLH makes +Z point along dir.
    SetRotation(glm::quatLookAtLH(dir, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

Transform* Transform::parent() const {
    GameObject* p = m_owner->parent();
    return p ? &p->transform() : nullptr;
}
size_t Transform::childCount() const {
    return m_owner->childCount();
}
Transform* Transform::GetChild(size_t index) const {
    GameObject* c = m_owner->child(index);
    return c ? &c->transform() : nullptr;
}
void Transform::SetParent(Transform* p, bool worldPositionStays) {
    m_owner->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}
Transform* Transform::Find(const char* path) const {
    GameObject* o = m_owner->Find(path);
    return o ? &o->transform() : nullptr;
}
int Transform::GetSiblingIndex() const {
    return m_owner->siblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    m_owner->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    m_owner->SetSiblingIndex(1 << 30);
}

uint64_t Transform::version() const {
    // Reading the matrix first gives a pending move its new number before the version is returned.
    localToWorldMatrix();
    return m_version;
}

void Transform::MarkDirty() {
    // Marked on each call, even when Invalidate below returns early because the matrix is already
    // out of date.
    m_owner->MarkChanged(GameObject::kPoseChanged);
    Invalidate();
}

void Transform::Invalidate() {
    // A world matrix is worked out only after its parent's, so below an
    // out-of-date transform everything is out of date already.
    if (m_worldDirty) return;
    m_worldDirty = true;
    for (auto& c : m_owner->children()) c->transform().Invalidate();
}

}  // namespace host
