// RectConversions: conversions between screen, world and rect spaces.
//
// `camera` is the event camera of the canvas the rect belongs to
// (Canvas::eventCamera()); nullptr means the rect lives in screen pixels (an
// overlay canvas). To put a UI element over a 3D object, project the object
// with the world camera (WorldToScreen) and bring the screen point into
// the element's parent rect with ScreenToRectLocal, or use
// WorldToCanvasLocal for both steps. Main thread only.
#pragma once

#include <glm/glm.hpp>

#include "host/ui/CameraProjector.h"

namespace host::ui {

class RectTransform;

class RectConversions {
public:
    // Screen pixels of a world point (z: distance in front of the camera).
    // Without a camera: the point's x, y (screen-pixel space), z 0.
    static glm::vec3 WorldToScreen(const ICameraProjector* camera, const glm::vec3& world);
    // The point in rect's local space under a screen point; false when the
    // pointer's ray does not meet the rect's plane.
    static bool ScreenToRectLocal(const RectTransform& rect, glm::vec2 screen, const ICameraProjector* camera,
                                  glm::vec2& local);
    static bool ScreenToRectWorld(const RectTransform& rect, glm::vec2 screen, const ICameraProjector* camera,
                                  glm::vec3& world);
    static bool RectContainsScreenPoint(const RectTransform& rect, glm::vec2 screen,
                                        const ICameraProjector* camera);
    // A world point seen by worldCamera, as a local point of `rect` on its canvas
    // (the canvas's own event camera is used for the second step).
    static bool WorldToCanvasLocal(const ICameraProjector& worldCamera, const glm::vec3& world,
                                   const RectTransform& rect, glm::vec2& local);
};

}  // namespace host::ui
