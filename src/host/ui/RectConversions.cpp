// RectConversions: screen/world/rect conversions.
#include "host/ui/RectConversions.h"

#include "host/core/Transform.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"

namespace host::ui {

// Without a camera, world x, y already are screen pixels. The z of 0 keeps such a point from
// counting as behind the camera.
glm::vec3 RectConversions::WorldToScreen(const ICameraProjector* camera, const glm::vec3& world) {
    if (!camera) return glm::vec3(world.x, world.y, 0.0f);
    return ui::WorldToScreenPoint(camera->GetProjection(), world);
}

bool RectConversions::ScreenToRectWorld(const RectTransform& rect, glm::vec2 screen,
                                        const ICameraProjector* camera, glm::vec3& world) {
    const Transform* t = rect.transform();
    if (!t) return false;
    // The plane below is read from the Transform, which may lag behind the stored layout, so this
    // rect and its RectTransform parents are synced first.
    rect.ForceUpdate();
    // With no camera the ray starts at the pixel on z = 0 and runs along +z, so a rect facing the
    // screen is met at the same x, y.
    Ray ray{glm::vec3(screen, 0.0f), glm::vec3(0, 0, 1)};
    if (camera) ray = ScreenPointToRay(camera->GetProjection(), screen);
    return IntersectRayPlane(ray, t->position(), t->rotation() * glm::vec3(0, 0, 1), world);
}

bool RectConversions::ScreenToRectLocal(const RectTransform& rect, glm::vec2 screen,
                                        const ICameraProjector* camera, glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenToRectWorld(rect, screen, camera, world)) return false;
    // The hit lies on the rect's own plane, so local z is 0 apart from rounding and can be
    // dropped. The result is relative to the pivot, the same space as rect().
    local = glm::vec2(rect.transform()->InverseTransformPoint(world));
    return true;
}

bool RectConversions::RectContainsScreenPoint(const RectTransform& rect, glm::vec2 screen,
                                              const ICameraProjector* camera) {
    glm::vec2 local;
    return ScreenToRectLocal(rect, screen, camera, local) && rect.rect().Contains(local);
}

bool RectConversions::WorldToCanvasLocal(const ICameraProjector& worldCamera, const glm::vec3& world,
                                         const RectTransform& rect, glm::vec2& local) {
    const glm::vec3 screen = ui::WorldToScreenPoint(worldCamera.GetProjection(), world);
    if (screen.z < 0) return false;  // behind the camera
    Canvas* canvas = rect.canvas();
    // A rect with no canvas above it is treated like one on an overlay canvas, in screen pixels.
    return ScreenToRectLocal(rect, glm::vec2(screen), canvas ? canvas->eventCamera() : nullptr, local);
}

}  // namespace host::ui
