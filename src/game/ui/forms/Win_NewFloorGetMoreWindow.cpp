// Win_NewFloorGetMoreWindow: the new level's character, its advertisement and its buttons.
#include "game/ui/forms/Win_NewFloorGetMoreWindow.h"

#include <cmath>

#include "framework/components/entity/EntityComponent.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "game/data/DataAdvertising.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/forms/ShowcaseHelpers.h"
#include "game/world/ShowCharacterEntity.h"
#include "host/assets/ComponentFields.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"

// At open the window copies the item level it is given, asks the entity component for that level's
// model under the bound container, and switches two groups of widgets by whether a rewarded
// advertisement is ready. The buttons ask for an advertisement and close the form; the extra item
// is added later, in a callback that carries its own copy of the level. HideModel runs at open and
// at close, so ballEntity stands for the model now shown. ModelTurntable is a separate behaviour
// that turns its own transform on each update.
GAMEFRAME_REGISTER_TYPE(Win_NewFloorGetMoreWindow, "Win_NewFloorGetMoreWindow", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(Win_NewFloorGetMoreWindowBind, "Win_NewFloorGetMoreWindowBind");
MERGEDIG_REGISTER_COMPONENT(ModelTurntable, "ModelTurntable");

const host::FieldTable& ModelTurntable::Fields() {
    static const host::FieldTable table{host::Field("degreesPerSecond", &ModelTurntable::degreesPerSecond)};
    return table;
}

void ModelTurntable::Update() {
    // Unscaled: the screens open over a paused or sped-up world alike.
    glm::vec3 euler = transform()->localEulerAngles();
    // fmod keeps the angle within one turn, so it does not grow for as long as the screen stays
    // open: 359.8 plus 0.5 becomes 0.3.
    euler.y = std::fmod(euler.y + degreesPerSecond * host::Time::UnscaledDeltaTime(), 360.0f);
    transform()->SetLocalEulerAngles(euler);
}

// ---- Win_NewFloorGetMoreWindow ----

void Win_NewFloorGetMoreWindowBind::BindWidgets() {
    mModelRotateContainer = showcase::BindTransform(BindObject("Panel/Show/mModelRotateContainer"));
    ADShowObjects = {BindObject("Panel/btnGet")};
    ADHideObjects = {BindObject("Panel/lb_NoAd")};
}

void Win_NewFloorGetMoreWindow::OnOpen(void* userData) {
    UIFormLogicBindBehaviour<Win_NewFloorGetMoreWindowBind>::OnOpen(userData);
    m_ItemID = userData ? *static_cast<const int32_t*>(userData) : 0;
    // Comes before the early return for a missing binding, so a reopened window drops the earlier
    // model in that case too.
    HideModel();
    if (!m_Bind) return;
    if (GameFrame::EntityComponent* entities = Lauch::Entity(); entities && m_Bind->mModelRotateContainer) {
        ShowCharacterData* data = ShowCharacterData::Create(m_ItemID);
        ballEntity = entities->ShowEntityFormConfig<ShowCharacterEntity>(
            Compound::ConstClassValue::GetItemStr(m_ItemID, showcase::CurrentWorldID()), data,
            m_Bind->mModelRotateContainer->gameObject());
        // Only when no entity comes back does this method return the data object to the pool
        // itself; after a success it must leave it alone.
        if (!ballEntity) GameFrame::ReferencePool::Release(data);
    }
    DataAdvertising* ads = Lauch::Advertising();
    // Readiness is read once here; one group is shown and the other hidden from the same value, so
    // the two are not on together.
    const bool ready = ads && ads->RewardADReady();
    for (host::GameObject* o : m_Bind->ADShowObjects)
        if (o) o->SetActive(ready);
    for (host::GameObject* o : m_Bind->ADHideObjects)
        if (o) o->SetActive(!ready);
}

void Win_NewFloorGetMoreWindow::OnClick(const std::string& name, host::ui::Button* button) {
    if (name == "btnGet") {
        // A local copy, so the callback holds the number and not this window, which is closed just
        // below.
        const int32_t itemID = m_ItemID;
        if (DataAdvertising* ads = Lauch::Advertising())
            ads->ShowRewardAD([itemID] {
                // Paid whether or not the window is still there.
                Compound::DataWorld* world = Lauch::World();
                if (world && world->WorldInfo) world->WorldInfo->GeneraItem(itemID);
            });
        CloseForm();
    } else if (name == "btnOK") {
        // Without a model no interstitial is asked for. With the limit at 3, level 3 just closes
        // and level 4 asks first.
        if (ballEntity && m_ItemID > NoInterstitialUpToLevel)
            if (DataAdvertising* ads = Lauch::Advertising()) ads->ShowInterstitialAD();
        CloseForm();
    } else {
        UIFormLogicBindBehaviour<Win_NewFloorGetMoreWindowBind>::OnClick(name, button);
    }
}

void Win_NewFloorGetMoreWindow::OnClose() {
    UIFormLogicBindBehaviour<Win_NewFloorGetMoreWindowBind>::OnClose();
    HideModel();
}

void Win_NewFloorGetMoreWindow::HideModel() {
    showcase::HideEntity(ballEntity);
    // OnClick reads this pointer as "a model is shown", so it has to be cleared together with the
    // hiding.
    ballEntity = nullptr;
}
