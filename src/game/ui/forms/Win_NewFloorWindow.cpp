// Win_NewFloorWindow: the finished building and the button.
#include "game/ui/forms/Win_NewFloorWindow.h"

#include "framework/components/entity/EntityComponent.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "game/data/DataAdvertising.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/forms/ShowcaseHelpers.h"
#include "game/world/MaterialEntity.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"

// At open the window copies the building id, drops any earlier model and asks the entity component
// for that building of the current world, placed under the bound container. The entity pointer
// doubles as the record of whether a model is shown: the OK button reads it before asking for an
// interstitial, and HideModel clears it at open and at close.
GAMEFRAME_REGISTER_TYPE(Win_NewFloorWindow, "Win_NewFloorWindow", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(Win_NewFloorWindowBind, "Win_NewFloorWindowBind");

// ---- Win_NewFloorWindow ----

void Win_NewFloorWindowBind::BindWidgets() {
    mModelRotateContainer = showcase::BindTransform(BindObject("Panel/Show/mModelRotateContainer"));
}

void Win_NewFloorWindow::OnOpen(void* userData) {
    UIFormLogicBindBehaviour<Win_NewFloorWindowBind>::OnOpen(userData);
    buildID = userData ? *static_cast<const int32_t*>(userData) : 0;
    // Placed before the early return below, so a reopened window that cannot show a building does
    // not keep the previous one.
    HideModel();
    GameFrame::EntityComponent* entities = Lauch::Entity();
    if (!entities || !m_Bind || !m_Bind->mModelRotateContainer) return;
    BuildData* data = BuildData::Create();
    buildEntity = entities->ShowEntityFormConfig<BuildEntity>(
        Compound::ConstClassValue::GetBuildEntityName(showcase::CurrentWorldID(), buildID), data,
        m_Bind->mModelRotateContainer->gameObject());
    // A failed show leaves the data object with this method, which hands it back to the pool.
    if (!buildEntity) GameFrame::ReferencePool::Release(data);
}

void Win_NewFloorWindow::OnClick(const std::string& name, host::ui::Button* button) {
    if (name != "btnOK") {
        UIFormLogicBindBehaviour<Win_NewFloorWindowBind>::OnClick(name, button);
        return;
    }
    // Ids 0 and 1 close without asking; 2 is the first that asks.
    if (buildEntity && buildID > 1)
        if (DataAdvertising* ads = Lauch::Advertising()) ads->ShowInterstitialAD();
    CloseForm();
}

void Win_NewFloorWindow::OnClose() {
    UIFormLogicBindBehaviour<Win_NewFloorWindowBind>::OnClose();
    HideModel();
}

void Win_NewFloorWindow::HideModel() {
    showcase::HideEntity(buildEntity);
    buildEntity = nullptr;
}
