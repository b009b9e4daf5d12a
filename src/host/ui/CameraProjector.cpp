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

float Aspect(const glm::vec4& pixelRect) {
    return pixelRect.w > 0 ? pixelRect.z / pixelRect.w : 1.0f;
}

// In double: the UI camera sits far from the origin (1000, 1000, 1000) and
// single precision would cost a good part of a pixel after the inversion.
glm::dvec3 Unproject(const glm::dmat4& inverseVP, glm::dvec2 ndc, double z) {
    glm::dvec4 p = inverseVP * glm::dvec4(ndc, z, 1.0);
    return p.w != 0 ? glm::dvec3(p) / p.w : glm::dvec3(p);
}
}  // namespace

CameraProjection MakeOrthographic(const glm::vec3& position, const glm::quat& rotation, float size,
                                  const glm::vec4& pixelRect, float nearPlane, float farPlane) {
    CameraProjection c;
    const float halfH = size;
    const float halfW = size * Aspect(pixelRect);
    c.viewProjection =
        glm::ortho(-halfW, halfW, -halfH, halfH, nearPlane, farPlane) * ViewMatrix(position, rotation);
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
    glm::dvec4 clip = glm::dmat4(c.viewProjection) * glm::dvec4(glm::dvec3(world), 1.0);
    glm::dvec2 ndc = clip.w != 0 ? glm::dvec2(clip) / clip.w : glm::dvec2(clip);
    glm::dvec2 screen(c.pixelRect.x + (ndc.x * 0.5 + 0.5) * c.pixelRect.z,
                      c.pixelRect.y + (ndc.y * 0.5 + 0.5) * c.pixelRect.w);
    double depth = glm::dot(glm::dvec3(world) - glm::dvec3(c.position), glm::dvec3(c.forward()));
    return glm::vec3(glm::vec2(screen), static_cast<float>(depth));
}

Ray ScreenPointToRay(const CameraProjection& c, glm::vec2 screen) {
    glm::dvec2 ndc(c.pixelRect.z > 0 ? (screen.x - c.pixelRect.x) / double(c.pixelRect.z) * 2.0 - 1.0 : 0.0,
                   c.pixelRect.w > 0 ? (screen.y - c.pixelRect.y) / double(c.pixelRect.w) * 2.0 - 1.0 : 0.0);
    const glm::dmat4 inv = glm::inverse(glm::dmat4(c.viewProjection));
    // Two depths inside the frustum in both the [-1, 1] and [0, 1] depth conventions.
    glm::dvec3 a = Unproject(inv, ndc, 0.0);
    glm::dvec3 b = Unproject(inv, ndc, 0.5);
    const glm::dvec3 fwd(c.forward());
    glm::dvec3 dir = b - a;
    double len = glm::length(dir);
    dir = len > 0 ? dir / len : fwd;
    if (glm::dot(dir, fwd) < 0) dir = -dir;
    // Start on the camera plane.
    double along = glm::dot(dir, fwd);
    double t = along != 0 ? glm::dot(glm::dvec3(c.position) - a, fwd) / along : 0.0;
    return Ray{glm::vec3(a + dir * t), glm::vec3(dir)};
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
