// DebugComponent: the developer button panel and its frame counter.
//
// When it starts it makes the debugger helper from m_HelperTypeName (by
// default "GameFrame.DefaultDebuggerHelper"; the game sets its own) on a
// child "Debugger Helper" with unit scale, hands it to the debugger manager,
// lets it build its entries and starts an FpsCounter over 0.5 s. While the
// engine's debug overlay shows and the manager's window is active, it draws
// the frame rate and one button per entry: AddButton places button number
// index in columns from (initPosX, initPosY) downwards in steps of height,
// floor((screen height - initPosY) / height) - 1 buttons a column, further
// columns width to the right. keyDict maps key codes to actions run when
// the key goes down. A helper type that cannot be made logs "Can not
// create debugger helper." and the panel stays empty. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "framework/components/GameFrameComponent.h"
#include "framework/components/services/FpsCounter.h"
#include "framework/core/DebuggerManager.h"
#include "framework/core/GameFrameEntry.h"

namespace host {
class FieldTable;
class OverlayPanel;
}  // namespace host

namespace GameFrame {

class DefaultDebuggerHelper;

class DebugComponent : public GameFrameComponent {
public:
    std::string m_HelperTypeName = "GameFrame.DefaultDebuggerHelper";
    std::map<int32_t, std::function<void()>> keyDict;
    float initPosX = 40;
    float initPosY = 40;
    float width = 240;
    float height = 70;

    FpsCounter* GetFpsCounter() const { return m_FpsCounter.get(); }
    DefaultDebuggerHelper* Helper() const { return m_Helper; }
    // Where button number index goes: top-left corner in pixels from the top-left of the screen.
    glm::vec2 ButtonPosition(int32_t index) const;
    // Draws button number index on the panel (while the panel is drawn; otherwise
    // nothing) and runs action when it is pressed.
    void AddButton(const std::function<void()>& action, const std::string& name, int32_t index);

    static const host::FieldTable& Fields();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnOverlay() override;
    void OnDestroy() override;

private:
    ModuleRef<IDebuggerManager> m_DebuggerManager;
    std::unique_ptr<FpsCounter> m_FpsCounter;
    DefaultDebuggerHelper* m_Helper = nullptr;
    host::OverlayPanel* m_Panel = nullptr;  // while OnOverlay draws the panel
};

}  // namespace GameFrame
