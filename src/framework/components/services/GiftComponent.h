// GiftComponent: the scene's handle on the gift manager and its helper.
//
// When it starts it makes the gift helper from m_HelperTypeName (by default
// "GameFrame.DefaultGiftHelper") on a child "Gift Helper" and hands it to
// the manager; failures log "Gift manager is invalid." or "Can not create
// flyGoldHelper." and the component stays inert. The default helper: at
// most 4 gifts, a gift every 120 s, a gold product every 180 s, reward 0,
// a gift may always start. Main thread only.
#pragma once

#include <string>

#include "framework/components/GameFrameComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GiftManager.h"
#include "host/core/Component.h"

namespace host {
class FieldTable;
}

namespace GameFrame {

class DefaultGiftHelper : public host::Behaviour, public IGiftHelper {
public:
    int32_t MaxGiftCount() const override { return 4; }
    float GiftIntervalTime() const override { return 120.0f; }
    float GoldProductIntervalTime() const override { return 180.0f; }
    double GetReward(GiftType type) const override { return 0.0; }
    bool CanStartGift() const override { return true; }
};

class GiftComponent : public GameFrameComponent {
public:
    std::string m_HelperTypeName = "GameFrame.DefaultGiftHelper";

    IGiftManager* Manager() { return m_GiftManager.Get(); }
    IGiftHelper* Helper() const { return m_Helper; }
    int32_t MaxGiftCount() { return m_GiftManager->MaxGiftCount(); }
    float GiftIntervalTime() { return m_GiftManager->GiftIntervalTime(); }
    float GoldProductIntervalTime() { return m_GiftManager->GoldProductIntervalTime(); }
    bool CanStartGift() { return m_GiftManager->CanStartGift(); }
    GiftInfo* CreateGift(GiftType type) { return m_GiftManager->CreateGift(type); }

    static const host::FieldTable& Fields();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ModuleRef<IGiftManager> m_GiftManager;
    IGiftHelper* m_Helper = nullptr;
};

}  // namespace GameFrame
