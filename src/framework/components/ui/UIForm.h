// UIForm: the framework's record on each form instance; it runs the open and
// close animations and the group's blocker.
//
// Added to a form instance by the form helper (or present on the layout, to
// set initScale and IsFullScreenUI); the UI manager drives it. OnInit (new
// instances) attaches the logic, reads the window settings, adds the alpha
// control (a CanvasGroup) when missing, records the move-list nodes' initial
// positions and initialises the logic; OnOpen shows the blocker, starts the
// open animation, opens the logic and fires ShowUIOpenEventArg; OnClose
// fires ShowUICloseEventArg and starts the close animation (at shutdown it
// finishes at once). Exceptions of the logic are caught and logged as
// "UI form '[{0}]{1}' On<Hook> with exception '{2}'.".
//
// Animations run on unscaled time in this component's Update, so they also
// run while the game is paused: each step, from the frame after the one
// that started the animation, adds the unscaled frame time to t, applies
// curve(clamp(t / animTime, 0, 1)) and ends at the first step with
// t >= animTime. Finishing a close puts alpha 1, the form's local position
// and scale back, closes the logic, updates the blocker and tells the
// manager, which recycles the instance at its next tick.
//
// Blocker: a full-screen form empties the main camera's culling mask while
// it is open; a blocking form (mBlockCtrl) shows its group's "bg" directly
// below it. When a close finishes, "bg" goes below the topmost remaining
// blocking form of the group, or hides; with no full-screen form open
// anywhere the main camera draws every layer but "UI" again.
// Owned by its GameObject. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/components/ui/WindowInfo.h"
#include "framework/core/UIManager.h"
#include "host/core/Component.h"

namespace host {
class FieldTable;
class GameObject;
namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace host

namespace GameFrame {

class UIFormLogic;

class UIForm final : public host::Behaviour, public IUIForm {
public:
    ~UIForm() override;

    int32_t SerialId() const override { return m_SerialId; }
    const std::string& UIFormAssetName() const override { return m_UIFormAssetName; }
    host::GameObject* Handle() const override { return gameObject(); }
    UIGroup* GetUIGroup() const override { return m_UIGroup; }
    int32_t DepthInUIGroup() const override { return m_DepthInUIGroup; }
    UIFormLogic* Logic() const { return m_UIFormLogic; }
    // In its group (from open until a close starts).
    bool IsOpen() const;
    bool IsClosing() const { return m_Anim.running && m_Anim.closing; }
    bool IsAnimating() const { return m_Anim.running; }

    void OnInit(int32_t serialId, const std::string& uiFormAssetName, UIGroup* uiGroup, bool isNewInstance,
                void* userData) override;
    void OnRecycle() override;
    void OnOpen(void* userData) override;
    bool OnClose(bool isShutdown, void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDepthChanged(int32_t uiGroupDepth, int32_t depthInUIGroup) override;

    // One animation step of dt unscaled seconds (Update calls it).
    void StepAnimation(float dt);

    // Settings (content may set them on the layout's root).
    float initScale = 0.4f;
    bool IsFullScreenUI = false;

    host::ui::RectTransform* rect = nullptr;
    glm::vec3 initPos{0.0f};
    std::vector<glm::vec3> initPositions;
    host::ui::CanvasGroup* canvasGroup = nullptr;
    WindowInfo* windowInfo = nullptr;

    static const host::FieldTable& Fields();

protected:
    void Update() override;

private:
    friend class UIFormLogic;
    struct Animation {
        bool running = false;
        bool closing = false;
        OpenAnimType type = OpenAnimType::None;
        float t = 0;
        int64_t startFrame = -1;
        glm::vec3 posFrom{0.0f}, posTo{0.0f};
        std::vector<glm::vec3> nodeFrom, nodeTo;
    };
    void LogicGone(UIFormLogic* logic);
    void StartAnimation(bool closing);
    void ApplyAnimation(float p);
    void FinishClose();
    void ShowBlocker();
    void UpdateBlockerAfterClose();
    glm::vec3 ShiftedPosition(OpenAnimType type) const;
    std::vector<host::GameObject*> MoveNodes() const;

    int32_t m_SerialId = 0;
    std::string m_UIFormAssetName;
    UIGroup* m_UIGroup = nullptr;
    int32_t m_DepthInUIGroup = 0;
    UIFormLogic* m_UIFormLogic = nullptr;
    Animation m_Anim;
};

}  // namespace GameFrame
