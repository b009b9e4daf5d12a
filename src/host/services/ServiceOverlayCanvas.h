// ServiceOverlayCanvas: the on-screen form of a stand-in's overlay, built from
// host UI objects so the renderer draws it like any other canvas.
//
// One root object in the engine's scene per stand-in, made the first time its
// overlay or a banner shows: a screen-overlay canvas at the highest sorting
// order (a later-shown overlay goes above an earlier one), a strip per banner,
// and a dark full-screen panel that takes every pointer (so nothing of the
// game beneath is pressed while an ad or the consent form shows) with a
// title, the countdown or form text, and the one button. Positions are the
// screen pixels of OverlayView and ScreenRect. Sync brings it in line with the
// stand-in's state each frame and hides it when nothing shows.
//
// One press, one action: while the scene's EventSystem reads the pointer,
// presses reach the stand-in only as clicks of these buttons (taken with
// TakeButtonClick / TakeBannerClick in the next input phase, so the stand-in
// still acts from its own frame hook); otherwise the stand-in keeps its
// headless press check (OverlayButtonPressed).
//
// Ownership: the scene owns the objects; this class only points at them and
// learns when the scene frees them (a scene cleared or reloaded), building
// them again when next needed. Its destructor destroys them if they are still
// there. Main thread only.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/services/ServiceOverlay.h"

namespace host {

class GameObject;
class Scene;

namespace ui {
class Text;
}

// Above every game canvas.
inline constexpr int kServiceOverlaySortingOrder = std::numeric_limits<int>::max();

class ServiceOverlayCanvas {
public:
    explicit ServiceOverlayCanvas(std::string objectName);
    ~ServiceOverlayCanvas();
    ServiceOverlayCanvas(const ServiceOverlayCanvas&) = delete;
    ServiceOverlayCanvas& operator=(const ServiceOverlayCanvas&) = delete;

    // Shows the full-screen view (when set) above the banner strips, in this
    // frame's layout; builds the objects in scene when anything shows first.
    void Sync(Scene& scene, const std::optional<OverlayView>& view, const std::vector<ScreenRect>& banners);

    // Whether the scene's current EventSystem reads the pointer, so presses
    // come as clicks of the overlay's buttons.
    static bool EventSystemTakesInput(const Scene& scene);

    // A click of the full-screen button since the last call.
    bool TakeButtonClick();
    // The place (in Sync's banner order) of a strip clicked since the last call, or -1.
    int TakeBannerClick();

    // The root object, or nullptr before it is built or after the scene freed it.
    GameObject* root() const;

private:
    struct Clicks;
    void Build(Scene& scene);
    GameObject* AddStrip();

    std::string m_name;
    // The root, cleared by the tree itself when the scene frees it.
    std::shared_ptr<GameObject*> m_root;
    std::shared_ptr<Clicks> m_clicks;
    // Parts of the tree, valid while m_root is set.
    GameObject* m_banners = nullptr;
    GameObject* m_panel = nullptr;
    GameObject* m_button = nullptr;
    ui::Text* m_title = nullptr;
    ui::Text* m_text = nullptr;
    ui::Text* m_label = nullptr;
    std::vector<GameObject*> m_strips;
};

}  // namespace host
