// Win_FlashTxtWindow: the hint rules, once a frame.
#include "game/ui/forms/Win_FlashTxtWindow.h"

#include "framework/components/localization/LocalizationComponent.h"
#include "game/Lauch.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldInfo.h"
#include "game/world/WorldEntity.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/ui/Text.h"

// Picks a hint from the state of the world once a frame and writes it to the widgets only when it
// changes. HintKey decides and touches no widget; Show compares its answer with m_ShownKey and
// applies it. OnOpen must store the world before its first update, since a null world gives the
// empty key, which hides the hint.
GAMEFRAME_REGISTER_TYPE(Win_FlashTxtWindow, "Win_FlashTxtWindow", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(FlashTxtArtWin, "FlashTxtArtWin");

void FlashTxtArtWin::BindWidgets() {
    if (host::GameObject* parent = BindObject("TxtParent")) mTxtParent = &parent->transform();
    mTxt = Bind<host::ui::Text>("TxtParent/mTxt");
    finnger = BindObject("TxtParent/finnger");
}

std::string Win_FlashTxtWindow::HintKey(WorldEntity* world) {
    Compound::DataWorld* data = Lauch::World();
    Compound::WorldInfo* info = data ? data->WorldInfo : nullptr;
    if (!world || !info || info->IsBuildAllEnd()) return {};
    const bool touch = world->IsTouch();
    const int32_t load = info->CurrentLoadMateriaCount.Value();
    if (!touch && load == 0) return PressTipKey;
    // Missing capacity data counts as 0, which any load of 0 or more reaches. With a capacity of
    // 20, a touch at load 19 gives no hint and at load 20 gives LossenTipKey.
    const float capacity = info->CapacityData ? info->CapacityData->GetGrowUpValue() : 0.0f;
    if (touch && static_cast<float>(load) >= capacity) return LossenTipKey;
    return {};
}

void Win_FlashTxtWindow::OnOpen(void* userData) {
    UIFormLogicBindBehaviour<FlashTxtArtWin>::OnOpen(userData);
    worldEntity = static_cast<WorldEntity*>(userData);
    m_ShownKey = "?";  // the first update writes the widgets whatever they show
    OnUpdate(0.0f, 0.0f);
}

void Win_FlashTxtWindow::OnClose() {
    UIFormLogicBindBehaviour<FlashTxtArtWin>::OnClose();
    // An update after this finds no world and hides the hint.
    worldEntity = nullptr;
}

void Win_FlashTxtWindow::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UIFormLogicBindBehaviour<FlashTxtArtWin>::OnUpdate(elapseSeconds, realElapseSeconds);
    Show(HintKey(worldEntity));
}

void Win_FlashTxtWindow::Show(const std::string& key) {
    // The binding is tested before the key is stored, so a key that could not be shown is not
    // remembered as shown.
    if (key == m_ShownKey || !m_Bind) return;
    m_ShownKey = key;
    if (m_Bind->mTxtParent) m_Bind->mTxtParent->gameObject()->SetActive(!key.empty());
    // Text and finger keep their last state while hidden, as their parent is off.
    if (key.empty()) return;
    if (m_Bind->mTxt) {
        GameFrame::LocalizationComponent* localization = Lauch::Localization();
        m_Bind->mTxt->SetText(localization ? localization->GetString(key) : key);
    }
    if (m_Bind->finnger) m_Bind->finnger->SetActive(key == PressTipKey);
}
