// Camera and Light: projection maths, screen conversions, registration.
#include "host/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "host/assets/ComponentRegistry.h"
#include "host/core/Engine.h"
#include "host/core/Scene.h"
#include "host/core/Screen.h"
#include "host/core/Transform.h"

namespace host {

// Converts between world, viewport (0 to 1) and screen pixels, picks the main camera and active
// light, and describes the components' loadable fields. The conversions build on each other:
// pixelRect gives the aspect, the aspect shapes the projection, and the screen functions wrap the
// viewport ones. In points, z is the distance in front of the camera along its forward axis, not a
// depth-buffer value. GetProjection caches the combined result until one of its inputs changes.
glm::vec4 Camera::pixelRect() const {
    auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
    // Width and height are trimmed at the screen's edge: x 0.75 with width 0.5 on an 800 pixel
    // screen starts at 600 and is 200 wide.
    return {r.x * w, r.y * h, std::min(r.z, 1.0f - r.x) * w, std::min(r.w, 1.0f - r.y) * h};
}

float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    // A rect without height gives 1 instead of a division by zero.
    return r.w > 0 ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        // orthographicSize is half the visible height: size 5 at aspect 2 shows 10 units up and 20
        // across.
        float h = orthographicSize, w = h * a;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = *transform();
    // Rotation and position only: a scaled camera object does not stretch the view.
    glm::mat4 camera = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The camera object looks along its +z, while the glm projections expect the view along -z;
    // the flip joins the two, and is why view depths are negated below.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(camera);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    glm::mat4 invProj = glm::inverse(projectionMatrix());
    glm::mat4 camToWorld = glm::inverse(worldToCameraMatrix());
    glm::vec2 ndc = glm::vec2(v) * 2.0f - 1.0f;
    if (orthographic) {
        glm::vec4 p = invProj * glm::vec4(ndc, 0.0f, 1.0f);
        // Without perspective, x and y do not depend on depth, so the distance is simply put in as
        // view z.
        glm::vec4 view(p.x / p.w, p.y / p.w, -v.z, 1.0f);
        return glm::vec3(camToWorld * view);
    }
    // Along the ray through the point, at distance z in front of the camera.
    glm::vec4 p = invProj * glm::vec4(ndc, 1.0f, 1.0f);
    // Dividing by w gives the view-space point on the far plane.
    glm::vec3 dir = glm::vec3(p) / p.w;
    // Scales that point back to depth v.z: (20, 10, -100) with v.z 5 becomes (1, 0.5, -5).
    dir *= v.z / -dir.z;
    return glm::vec3(camToWorld * glm::vec4(dir, 1.0f));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective, w is 0 for a point level with the camera, hence the guard. A point behind it
    // still gets x and y, but mirrored; callers tell by the negative z.
    glm::vec2 ndc = glm::vec2(clip) / (clip.w != 0.0f ? clip.w : 1.0f);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    glm::vec4 r = pixelRect();
    return ViewportToWorldPoint({(s.x - r.x) / r.z, (s.y - r.y) / r.w, s.z});
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 r = pixelRect();
    glm::vec3 v = WorldToViewportPoint(world);
    // With a rect starting at 400 and 400 wide, viewport x 0.5 lands on pixel 600.
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // Two points under the same pixel, one unit of depth apart, give the direction. This serves
    // both projections: orthographic rays come out parallel, and each ray starts on the near
    // plane.
    glm::vec3 a = ScreenToWorldPoint({screen, nearClipPlane});
    glm::vec3 b = ScreenToWorldPoint({screen, nearClipPlane + 1.0f});
    return {a, glm::normalize(b - a)};
}

ui::CameraProjection Camera::GetProjection() const {
    ProjectionCache& c = m_projection;
    const Transform* t = transform();
    // Compares every input of the cached matrices. A new field that affects the projection must be
    // added both here and to the copies below, or a stale result is returned. Movement is noticed
    // only through version().
    if (c.transform == t && c.version == t->version() && c.screenWidth == Screen::width() &&
        c.screenHeight == Screen::height() && c.orthographic == orthographic &&
        c.orthographicSize == orthographicSize && c.fieldOfView == fieldOfView &&
        c.nearClipPlane == nearClipPlane && c.farClipPlane == farClipPlane && c.rect == rect)
        return c.projection;
    c.transform = t;
    c.version = t->version();
    c.screenWidth = Screen::width();
    c.screenHeight = Screen::height();
    c.orthographic = orthographic;
    c.orthographicSize = orthographicSize;
    c.fieldOfView = fieldOfView;
    c.nearClipPlane = nearClipPlane;
    c.farClipPlane = farClipPlane;
    c.rect = rect;
    ui::CameraProjection& p = c.projection;
    p.viewProjection = viewProjectionMatrix();
    p.pixelRect = pixelRect();
    p.position = transform()->position();
    p.rotation = transform()->rotation();
    return p;
}

Camera* Camera::main() {
    Camera* best = nullptr;
    Camera* any = nullptr;
    Scene* scene = nullptr;
    if (auto* e = Engine::Current()) scene = &e->scene();
    for (Camera* c : All()) {
        GameObject* o = c->gameObject();
        // Without a current engine scene stays null, and cameras of any scene qualify.
        if (!c->enabled || !o || !o->activeInHierarchy() || (scene && o->scene() != scene)) continue;
        // A tagged camera wins over untagged ones whatever their depth; within each group the
        // lowest depth wins, and on a tie the one met first stays.
        if (o->tag() == "MainCamera" && (!best || c->depth < best->depth)) best = c;
        if (!any || c->depth < any->depth) any = c;
    }
    return best ? best : any;
}

Light* Light::Active(const Scene* scene) {
    for (Light* l : All()) {
        GameObject* o = l->gameObject();
        // The first match in All() wins. Unlike in Camera::main, a null scene does not lift the
        // scene test.
        if (l->enabled && o && o->activeInHierarchy() && o->scene() == scene) return l;
    }
    return nullptr;
}

namespace {
// "Everything", "Nothing", a layer name or a list of layer names.
bool ReadLayerMask(FieldReader& r, std::string_view field, uint32_t& mask) {
    std::string all;
    if (r.json().at(std::string(field)).is_string()) {
        r.Read(field, all);
        // The two words are tested before layer names, so a layer called the same cannot be chosen
        // by a single string.
        if (all == "Everything")
            mask = Layers::Everything;
        else if (all == "Nothing")
            mask = 0;
        else if (int l = Layers::NameToLayer(all); l >= 0)
            mask = 1u << l;
        else {
            r.Fail(field, "unknown layer \"" + all + "\"");
            return false;
        }
        return true;
    }
    std::vector<std::string> names;
    if (!r.Read(field, names)) return false;
    // Collected apart from mask, so an unknown name leaves the old value untouched. An empty list
    // gives 0, the same as "Nothing".
    uint32_t m = 0;
    for (const auto& n : names) {
        int l = Layers::NameToLayer(n);
        if (l < 0) {
            r.Fail(field, "unknown layer \"" + n + "\"");
            return false;
        }
        // One bit per layer: layers 1 and 3 give 2 | 8 = 10. Repeated names change nothing.
        m |= 1u << l;
    }
    mask = m;
    return true;
}
}  // namespace

const FieldTable& Camera::Fields() {
    // Built on the first call and shared afterwards. In clearFlags, "Skybox" is accepted but read
    // as SolidColor.
    static const FieldTable table{
        Field("enabled", &Camera::enabled),
        Field("orthographic", &Camera::orthographic),
        Field("orthographicSize", &Camera::orthographicSize),
        Field("fieldOfView", &Camera::fieldOfView),
        Field("nearClipPlane", &Camera::nearClipPlane),
        Field("farClipPlane", &Camera::farClipPlane),
        Field("depth", &Camera::depth),
        Enum("clearFlags", &Camera::clearFlags,
             {{"SolidColor", CameraClearFlags::SolidColor},
              {"Skybox", CameraClearFlags::SolidColor},
              {"Depth", CameraClearFlags::Depth},
              {"Nothing", CameraClearFlags::Nothing}}),
        Field("backgroundColor", &Camera::backgroundColor),
        Field("cullingMask", &Camera::cullingMask).Read(ReadLayerMask),
        Field("rect", &Camera::rect),
        AfterLoad<Camera>([](Camera& c, FieldReader& r) {
            // Runs after loading, because the rule needs two fields at once. A perspective matrix
            // breaks down with its near plane at 0, whereas an orthographic one may start at or
            // behind the camera.
            if (c.nearClipPlane <= 0.0f && !c.orthographic)
                r.Fail("nearClipPlane", "must be above 0 for a perspective camera");
            // Holds for both projections, since their matrices divide by the distance between the
            // planes.
            if (c.farClipPlane <= c.nearClipPlane) r.Fail("farClipPlane", "must be beyond nearClipPlane");
        }),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(Camera, "Camera");

const FieldTable& Light::Fields() {
    static const FieldTable table{
        Field("enabled", &Light::enabled),
        Field("color", &Light::color),
        Field("intensity", &Light::intensity),
        Field("ambient", &Light::ambient),
        Field("groundAmbient", &Light::groundAmbient),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(Light, "Light");

const FieldTable& HoleShadow::Fields() {
    // A size of 0 on either axis is refused at load, while softness may be 0.
    static const FieldTable table{
        Field("enabled", &HoleShadow::enabled),
        Field("size", &HoleShadow::size)
            .Check([](const glm::vec2& v) { return v.x > 0.0f && v.y > 0.0f; },
                   "must be above 0 on both axes"),
        Field("softness", &HoleShadow::softness).NotNegative(),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(HoleShadow, "HoleShadow");

}  // namespace host
