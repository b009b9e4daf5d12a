// GiftManager: gift settings served by a replaceable helper.
//
// The helper says how many gifts there may be, how often a gift and a gold
// product come, what a gift of a kind is worth and whether one may start.
// GiftInfo is the pooled record of one gift. No game code uses the gift
// manager; it is kept for content that may. Main thread only.
#pragma once

#include <cstdint>

#include "framework/core/Enum.h"
#include "framework/core/GameFrameModule.h"
#include "framework/core/ReferencePool.h"

namespace GameFrame {

enum class GiftType : int32_t { None = 0, New = 1, GoldProduct = 2, Gift = 3 };
GAMEFRAME_ENUM_NAMES(GiftType, None, New, GoldProduct, Gift)

class GiftInfo final : public IReference {
public:
    GiftType Type = GiftType::None;
    double Reward = 0;
    static GiftInfo* Create(GiftType type, double reward);
    void Clear() override {
        Type = GiftType::None;
        Reward = 0;
    }
};

class IGiftHelper {
public:
    virtual ~IGiftHelper() = default;
    virtual int32_t MaxGiftCount() const = 0;
    virtual float GiftIntervalTime() const = 0;
    virtual float GoldProductIntervalTime() const = 0;
    virtual double GetReward(GiftType type) const = 0;
    virtual bool CanStartGift() const = 0;
};

class IGiftManager {
public:
    virtual ~IGiftManager() = default;
    virtual void SetGiftHelper(IGiftHelper* helper) = 0;
    virtual IGiftHelper* GiftHelper() const = 0;
    // Neutral values (0, false) without a helper.
    virtual int32_t MaxGiftCount() const = 0;
    virtual float GiftIntervalTime() const = 0;
    virtual float GoldProductIntervalTime() const = 0;
    virtual bool CanStartGift() const = 0;
    // A pooled record of a gift of that kind with the helper's reward; the caller releases it.
    virtual GiftInfo* CreateGift(GiftType type) const = 0;
};

class GiftManager final : public GameFrameModule, public IGiftManager {
public:
    void Update(float elapseSeconds, float realElapseSeconds) override {}
    void Shutdown() override { m_Helper = nullptr; }
    void SetGiftHelper(IGiftHelper* helper) override { m_Helper = helper; }
    IGiftHelper* GiftHelper() const override { return m_Helper; }
    int32_t MaxGiftCount() const override { return m_Helper ? m_Helper->MaxGiftCount() : 0; }
    float GiftIntervalTime() const override { return m_Helper ? m_Helper->GiftIntervalTime() : 0.0f; }
    float GoldProductIntervalTime() const override {
        return m_Helper ? m_Helper->GoldProductIntervalTime() : 0.0f;
    }
    bool CanStartGift() const override { return m_Helper && m_Helper->CanStartGift(); }
    GiftInfo* CreateGift(GiftType type) const override {
        return GiftInfo::Create(type, m_Helper ? m_Helper->GetReward(type) : 0.0);
    }

private:
    IGiftHelper* m_Helper = nullptr;
};

}  // namespace GameFrame
