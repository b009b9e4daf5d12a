// CameraProjector: projection helpers for canvases that use a camera.
#include "host/ui/CameraProjector.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace host::ui {

namespace {
// World to OpenGL eye space for a camera looking along its +Z: the inverse
// pose, then z flipped (GL eye space looks down -Z).
glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation) {
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

float Aspect(const glm::vec4& pixelRect) { return pixelRect.w > 0 ? pixelRect.z / pixelRect.w : 1.0f; }

glm::vec3 Unproject(const glm::mat4& inverseVP, glm::vec2 ndc, float z) {
    glm::vec4 p = inverseVP * glm::vec4(ndc, z, 1.0f);
    return p.w != 0 ? glm::vec3(p) / p.w : glm::vec3(p);
}
}  // namespace

CameraProjection MakeOrthographic(const glm::vec3& position, const glm::quat& rotation, float size,
                                  const glm::vec4& pixelRect, float nearPlane, float farPlane) {
    CameraProjection c;
    const float halfH = size;
    const float halfW = size * Aspect(pixelRect);
    c.viewProjection = glm::ortho(-halfW, halfW, -halfH, halfH, nearPlane, farPlane) * ViewMatrix(position, rotation);
    c.pixelRect = pixelRect;
    c.position = position;
    c.rotation = rotation;
    return c;
}

CameraProjection MakePerspective(const glm::vec3& position, const glm::quat& rotation, float fovDegrees,
                                 const glm::vec4& pixelRect, float nearPlane, float farPlane) {
    CameraProjection c;
    c.viewProjection = glm::perspective(glm::radians(fovDegrees), Aspect(pixelRect), nearPlane, farPlane) *
                       ViewMatrix(position, rotation);
    c.pixelRect = pixelRect;
    c.position = position;
    c.rotation = rotation;
    return c;
}

glm::vec3 WorldToScreenPoint(const CameraProjection& c, const glm::vec3& world) {
    glm::vec4 clip = c.viewProjection * glm::vec4(world, 1.0f);
    glm::vec2 ndc = clip.w != 0 ? glm::vec2(clip) / clip.w : glm::vec2(clip);
    glm::vec2 screen(c.pixelRect.x + (ndc.x * 0.5f + 0.5f) * c.pixelRect.z,
                     c.pixelRect.y + (ndc.y * 0.5f + 0.5f) * c.pixelRect.w);
    return {screen, glm::dot(world - c.position, c.forward())};
}

Ray ScreenPointToRay(const CameraProjection& c, glm::vec2 screen) {
    glm::vec2 ndc(c.pixelRect.z > 0 ? (screen.x - c.pixelRect.x) / c.pixelRect.z * 2.0f - 1.0f : 0.0f,
                  c.pixelRect.w > 0 ? (screen.y - c.pixelRect.y) / c.pixelRect.w * 2.0f - 1.0f : 0.0f);
    const glm::mat4 inv = glm::inverse(c.viewProjection);
    // Two depths inside the frustum in both the [-1, 1] and [0, 1] depth conventions.
    glm::vec3 a = Unproject(inv, ndc, 0.0f);
    glm::vec3 b = Unproject(inv, ndc, 0.5f);
    glm::vec3 fwd = c.forward();
    glm::vec3 dir = b - a;
    float len = glm::length(dir);
    dir = len > 0 ? dir / len : fwd;
    if (glm::dot(dir, fwd) < 0) dir = -dir;
    // Start on the camera plane.
    float along = glm::dot(dir, fwd);
    float t = along != 0 ? glm::dot(c.position - a, fwd) / along : 0.0f;
    return Ray{a + dir * t, dir};
}

glm::vec3 ScreenToWorldPoint(const CameraProjection& c, glm::vec2 screen, float distance) {
    Ray r = ScreenPointToRay(c, screen);
    float along = glm::dot(r.direction, c.forward());
    return r.origin + r.direction * (along != 0 ? distance / along : distance);
}

bool IntersectRayPlane(const Ray& ray, const glm::vec3& planePoint, const glm::vec3& normal, glm::vec3& hit) {
    float denom = glm::dot(ray.direction, normal);
    if (std::abs(denom) < 1e-8f) return false;
    float t = glm::dot(planePoint - ray.origin, normal) / denom;
    hit = ray.origin + ray.direction * t;
    return true;
}

}  // namespace host::ui
