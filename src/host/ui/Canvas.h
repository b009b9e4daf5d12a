// Canvas: the root of a UI tree, how it is placed on screen, and its draw list.
//
// A root canvas (no Canvas above it) owns the layout of its subtree:
// - ScreenSpaceOverlay: the canvas covers the game view; world space under it
//   is screen pixels (the canvas transform is at the view centre, scaled by the
//   scale factor), so a renderer draws it with a pixel projection.
// - ScreenSpaceCamera: the canvas faces `worldCamera` at `planeDistance` in
//   front of it, sized to the camera's pixel rect; the renderer draws it with
//   that camera's view-projection. Without a camera projector it behaves as
//   an overlay.
// - WorldSpace: the canvas is an ordinary object placed by the game; its size
//   is its RectTransform's. `worldCamera` is the camera that draws it and turns
//   pointers into rays for it.
// A nested Canvas is part of its root canvas (drawn and hit in its order).
//
// Draw order, used by renderers and hit testing alike: world-space canvases,
// then screen-space-camera canvases, then overlays; within each, by
// sortingOrder, then by the order in which the canvases were enabled. Inside a
// canvas: depth-first hierarchy order (a parent before its children, earlier
// siblings first); later is on top.
//
// Refresh() applies the CanvasScaler, places the canvas, syncs the
// RectTransforms and rebuilds drawList(). It runs in the canvas's Update
// (early, execution order -2000), before each raycast, and should run right
// before drawing. It does only what the subtree's change marks (see
// GameObject::MarkChanged) ask for: nothing when nothing changed, a sync of
// the marked objects after moves, and a new draw list after a change of
// activation, components, enabled flags, children or their order. The draw
// list holds raw pointers valid until the next refresh after the scene changes.
// generation() counts the refreshes that found a change (and changes of the
// canvases' placement or order), so hit testing can tell when nothing moved.
//
// Owned by its GameObject. Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "host/core/Component.h"
#include "host/ui/CameraProjector.h"

namespace host {
class FieldTable;
class GameObject;
class Scene;
}  // namespace host

namespace host::ui {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    Canvas() { SetWantsLateUpdate(false); }

    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);
    float planeDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float d);
    // The camera object (its ICameraProjector component is used). The object
    // must outlive the canvas or be cleared first.
    GameObject* worldCamera() const { return m_worldCamera; }
    void SetWorldCamera(GameObject* cameraObject);
    // The camera that hit testing and conversions use; nullptr means screen pixels.
    const ICameraProjector* eventCamera() const;
    // Pixels per canvas unit, from the CanvasScaler or scaleFactor (1 in world space).
    float scaleFactor() const { return m_scaleFactor; }
    // Used when no enabled CanvasScaler is on the canvas object.
    void SetScaleFactor(float f);
    float referencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { m_referencePixelsPerUnit = v > 0 ? v : 100.0f; }
    // The screen area the canvas covers (screen space), or the game view.
    glm::vec4 pixelRect() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    void Refresh();
    const std::vector<Graphic*>& drawList() const { return m_drawList; }
    // Bumps whenever any canvas's layout, draw list, placement or order changed.
    static uint64_t generation();

    // Enabled root canvases of a scene, bottom to top (see draw order above).
    static std::vector<Canvas*> RootCanvases(const Scene* scene);
    // The same, kept between calls: valid until the next call for any scene.
    static const std::vector<Canvas*>& SortedRootCanvases(const Scene* scene);
    // Taken from generation() whenever this canvas's layout, draw list or
    // placement changed (not its place among the canvases): hit testing keeps
    // a canvas's answer while its stamp stands.
    uint64_t changeStamp() const { return m_changeStamp; }
    // Refresh() for each of them.
    static void RefreshAll(const Scene* scene);

    int ExecutionOrder() const override { return -2000; }
    ~Canvas() override;
    static const FieldTable& Fields();

protected:
    void OnAttached() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Whether the canvas's placement may have changed.
    bool Place();
    void Collect(GameObject* object);
    // isRootCanvas(), remembered until the hierarchy or the set of canvases changes.
    bool IsRootCached();
    // This canvas changed: a new stamp (and generation).
    void Changed();

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    float m_planeDistance = 100.0f;
    GameObject* m_worldCamera = nullptr;
    float m_scaleFactor = 1.0f;
    float m_ownScaleFactor = 1.0f;
    float m_referencePixelsPerUnit = 100.0f;
    uint64_t m_enableSequence = 0;
    std::vector<Graphic*> m_drawList;
    uint64_t m_changeStamp = 0;
    // What the last refresh caught up with; m_valid false asks for a full one.
    bool m_valid = false;
    bool m_isRoot = false;
    uint64_t m_rootHierarchyEpoch = 0;
    uint64_t m_rootCanvasEpoch = 0;
    uint64_t m_poseVersion = 0;
    RectTransform* m_rect = nullptr;
    class CanvasScaler* m_scaler = nullptr;
    // The inputs of the last placement, and the pose version it left.
    CameraProjection m_lastProjection{glm::mat4(0.0f), glm::vec4(-1.0f)};
    uint64_t m_placedVersion = 0;
    float m_placedPlaneDistance = 0.0f;
    bool m_placedWithCamera = false;
};

// Whether a root canvas takes part in hit testing (the EventSystem raycasts
// only canvases whose root object has an enabled GraphicRaycaster).
class GraphicRaycaster : public Behaviour {
public:
    GraphicRaycaster() {
        SetWantsUpdate(false);
        SetWantsLateUpdate(false);
    }
    // Skip graphics whose front (-Z side) faces away from the event camera.
    bool ignoreReversedGraphics = true;
    static const FieldTable& Fields();
};

std::string_view RenderModeName(RenderMode mode);

}  // namespace host::ui
