// DebugComponent: the helper, the key actions and the panel.
#include "framework/components/services/DebugComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/components/RegisterComponent.h"
#include "framework/components/services/DefaultDebuggerHelper.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/render/OverlayDraw.h"

namespace GameFrame {

// Creates the helper once in Start, then redraws its entries as buttons in each overlay pass and
// runs a pressed button's action during the drawing. m_Panel points at a panel local to OnOverlay
// and is set only while the entries are drawn, which is why AddButton does nothing at other times.
// ButtonPosition serves both the size of the window and the placing of the buttons, so the two
// agree.
GAMEFRAME_REGISTER_TYPE(DefaultDebuggerHelper, "GameFrame.DefaultDebuggerHelper");
const host::FieldTable& DebugComponent::Fields() {
    static const host::FieldTable table{
        host::Field("m_HelperTypeName", &DebugComponent::m_HelperTypeName),
        host::Field("initPosY", &DebugComponent::initPosY),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(DebugComponent, "GameFrame.DebugComponent", GameFrameComponent);

void DebugComponent::Awake() {
    GameFrameComponent::Awake();
    if (!m_DebuggerManager.Get()) Log::Fatal("Debugger manager is invalid.");
}

void DebugComponent::Start() {
    // Made before the helper, so the frame rate is still counted when the helper cannot be
    // created.
    m_FpsCounter = std::make_unique<FpsCounter>(0.5f);
    const Type* type = Type::Find(m_HelperTypeName);
    std::unique_ptr<DefaultDebuggerHelper> helper =
        type ? type->CreateInstance<DefaultDebuggerHelper>() : nullptr;
    if (!helper) {
        Log::Error("Can not create debugger helper.");
        return;
    }
    host::GameObject* node = gameObject()->CreateChild("Debugger Helper");
    node->transform().SetLocalScale(glm::vec3(1.0f));
    // The pointer is kept before ownership moves to the child object; helper is null after
    // AddComponent.
    m_Helper = helper.get();
    node->AddComponent(std::move(helper));
    m_DebuggerManager->SetDebuggerHelper(m_Helper);
    m_Helper->InitDebugInfo();
}

void DebugComponent::OnDestroy() {
    // Withdraws the helper only if the manager still holds this one, so a helper set by other code
    // stays in place.
    if (IDebuggerManager* manager = m_DebuggerManager.Peek())
        if (manager->DebuggerHelper() == m_Helper) manager->SetDebuggerHelper(nullptr);
    m_Helper = nullptr;
    GameFrameComponent::OnDestroy();
}

void DebugComponent::Update() {
    if (m_FpsCounter) m_FpsCounter->Update(host::Time::DeltaTime(), host::Time::UnscaledDeltaTime());
    // Empty actions are skipped, since calling an empty std::function throws. Actions run while
    // the map is being walked, so one must not erase its own entry.
    for (auto& [key, action] : keyDict)
        if (action && host::Input::GetKeyDown(key)) action();
}

glm::vec2 DebugComponent::ButtonPosition(int32_t index) const {
    // With the default layout and a screen height of 1080, (1080 - 40) / 70 rounds down to 14,
    // leaving 13 buttons a column. Index 15 is then column 1, row 2, at (280, 180).
    const float rows = std::floor((static_cast<float>(host::Screen::height()) - initPosY) / height) - 1.0f;
    // At least one button a column, or a low screen would lead to a division by zero below.
    const int32_t perColumn = std::max(1, static_cast<int32_t>(rows));
    const int32_t column = index / perColumn;
    const int32_t row = index % perColumn;
    return glm::vec2(initPosX + static_cast<float>(column) * width,
                     initPosY + static_cast<float>(row) * height);
}

void DebugComponent::AddButton(const std::function<void()>& action, const std::string& name, int32_t index) {
    if (!m_Panel) return;
    const glm::vec2 p = ButtonPosition(index);
    // The button is drawn even when action is empty; the press is then ignored. Taking 8 off each
    // side length leaves a gap between neighbours.
    if (m_Panel->Button(index, p, glm::vec2(width - 8.0f, height - 8.0f), name) && action) action();
}

void DebugComponent::OnOverlay() {
    if (!host::OverlayDraw::FrameOpen() || !m_DebuggerManager.Peek() || !m_DebuggerManager->ActiveWindow())
        return;
    // The window spans the buttons only, so the rest of the screen keeps taking the pointer.
    const size_t count = m_Helper ? m_Helper->GetDebugInfoList().size() : 0;
    // Starts at one cell, so the panel has room even without entries. The maximum over all buttons
    // is needed because the last one may be in the rightmost column but not in the lowest row: 15
    // entries at 13 a column reach (520, 950).
    glm::vec2 extent(initPosX + width, initPosY + height);
    for (size_t i = 0; i < count; ++i)
        extent = glm::max(extent, ButtonPosition(static_cast<int32_t>(i)) + glm::vec2(width, height));
    host::OverlayPanel panel("Debugger", glm::vec2(0.0f), extent);
    if (!panel) return;
    char fps[32];
    std::snprintf(fps, sizeof fps, "FPS: %.1f", m_FpsCounter ? m_FpsCounter->CurrentFps() : 0.0f);
    panel.Text(glm::vec2(initPosX, 8.0f), fps);
    m_Panel = &panel;
    if (m_Helper) {
        const std::vector<DebugInfo>& infos = m_Helper->GetDebugInfoList();
        for (size_t i = 0; i < infos.size(); ++i)
            AddButton(infos[i].action, infos[i].name, static_cast<int32_t>(i));
    }
    // The panel ends with this call, so the pointer must not outlive it.
    m_Panel = nullptr;
}

}  // namespace GameFrame
