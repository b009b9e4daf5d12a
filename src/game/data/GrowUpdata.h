// GrowUpdata, UnlockData: saved upgrade levels and unlock flags.
//
// Each is a record at its own node of the data-node tree and saves under that
// node's full path ("<Root>.World1.AddLevel"). They hold no formulas: the
// owner passes callbacks that turn a level into a value and into a price.
// The "WithGood" forms charge a GoodInfo when they level up or unlock; the
// plain forms, and UpLevel(n) of every form, take no payment.
//
// Ownership: the node owns the record (pooled); the record owns its saved
// value and holds the paying GoodInfo without owning it.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "framework/components/BindableSave.h"
#include "framework/components/DataNodeVariable.h"
#include "game/data/Goods.h"

class GrowUpdata : public GameFrame::DataNodeVariable {
public:
    using GrowUpValueFun = std::function<float(int32_t level, std::string_view useData)>;
    static constexpr int32_t NoMaxLevel = std::numeric_limits<int32_t>::max();

    int32_t m_defalutLevel = 0;
    int32_t m_MaxLevel = NoMaxLevel;
    GrowUpValueFun m_GetGrowUpValueFun;
    GameFrame::BindableIntSave* CurrentLevel = nullptr;

    static GrowUpdata* Create(std::string_view growUpName, int32_t defalutLevel,
                              GameFrame::DataNode* parentNode, GrowUpValueFun getGrowUpValueFun);
    static GrowUpdata* Create(std::string_view growUpName, int32_t defalutLevel, int32_t maxLevel,
                              GameFrame::DataNode* parentNode, GrowUpValueFun getGrowUpValueFun);

    int32_t Level() const { return CurrentLevel->Value(); }
    bool IsMaxLevel() const { return Level() >= m_MaxLevel; }
    int32_t MaxLevel() const { return m_MaxLevel; }
    // One level up; the priced form pays first.
    virtual void UpLevel() { UpLevel(1); }
    // Raises the level by addLevel, but never above the maximum. Takes no payment.
    void UpLevel(int32_t addLevel);
    float GetGrowUpValue(std::string_view useData = {}) const { return GetGrowUpValue(Level(), useData); }
    float GetGrowUpValue(int32_t level, std::string_view useData) const {
        return m_GetGrowUpValueFun ? m_GetGrowUpValueFun(level, useData) : 0.0f;
    }
    void Reset() { CurrentLevel->SetValue(m_defalutLevel); }
    GameFrame::BindableIntSave& GetValue() const { return *CurrentLevel; }

    std::string ToDataString() const override;
    void Clear() override;

protected:
    void Setup(int32_t defalutLevel, int32_t maxLevel, GrowUpValueFun getGrowUpValueFun);
};

class GrowUpdataWithGood final : public GrowUpdata {
public:
    using GrowUpLevelCostFun = std::function<GoodStruct(int32_t level, ::GoodType goodType)>;

    GrowUpLevelCostFun m_GetGrowUpLevelCostFun;
    GoodInfo* m_GoodInfo = nullptr;

    // The paying good is DataGood's GoodInfo of prizeType in the current wallet.
    static GrowUpdataWithGood* Create(std::string_view growUpName, int32_t defalutLevel,
                                      GameFrame::DataNode* parentNode, GrowUpValueFun getGrowUpValueFun,
                                      GrowUpLevelCostFun getGrowUpLevelCostFun, ::GoodType prizeType);
    static GrowUpdataWithGood* Create(std::string_view growUpName, int32_t defalutLevel, int32_t maxLevel,
                                      GameFrame::DataNode* parentNode, GrowUpValueFun getGrowUpValueFun,
                                      GrowUpLevelCostFun getGrowUpLevelCostFun, ::GoodType prizeType);
    static GrowUpdataWithGood* Create(std::string_view growUpName, int32_t defalutLevel, int32_t maxLevel,
                                      GameFrame::DataNode* parentNode, GrowUpValueFun getGrowUpValueFun,
                                      GrowUpLevelCostFun getGrowUpLevelCostFun, GoodInfo* goodInfo);

    ::GoodType GoodType() const { return m_GoodInfo ? m_GoodInfo->GoodType : ::GoodType::None; }
    // The price of going from level (the current level when -1) to the next.
    GoodStruct GetLevelUpCost(int32_t level = -1) const;
    bool EnoughCount() const { return GetLevelUpCost().Count <= PayingCount(); }
    bool CheckCanLevelUp() const { return !IsMaxLevel() && EnoughCount(); }
    // Pays the price at the current level and raises the level by one; nothing
    // at the maximum or when the paying good is short.
    void UpLevel() override;
    using GrowUpdata::UpLevel;

    void Clear() override;

private:
    double PayingCount() const { return m_GoodInfo ? m_GoodInfo->Count() : 0.0; }
};

class UnlockData : public GameFrame::DataNodeVariable {
public:
    bool m_DefualtIsUnlock = false;
    GameFrame::BindableBoolSave* IsUnlock = nullptr;

    static UnlockData* Create(std::string_view unlockName, bool defaultUnlock,
                              GameFrame::DataNode* parentNode);

    virtual void Unlock() {
        if (!IsUnlock->Value()) IsUnlock->SetValue(true);
    }
    void Reset() { IsUnlock->SetValue(m_DefualtIsUnlock); }
    bool GetValue() const { return IsUnlock->Value(); }

    std::string ToDataString() const override;
    void Clear() override;

protected:
    void Setup(bool defaultUnlock);
};

class UnlockDataWithGood final : public UnlockData {
public:
    using UnlockCostFun = std::function<GoodStruct(::GoodType goodType)>;

    UnlockCostFun m_getUnlockCostFun;
    GoodInfo* m_GoodInfo = nullptr;

    static UnlockDataWithGood* Create(std::string_view unlockName, bool defaultUnlock,
                                      GameFrame::DataNode* parentNode, UnlockCostFun getUnlockCostFun,
                                      ::GoodType prizeType);
    static UnlockDataWithGood* Create(std::string_view unlockName, bool defaultUnlock,
                                      GameFrame::DataNode* parentNode, UnlockCostFun getUnlockCostFun,
                                      GoodInfo* goodInfo);

    GoodStruct GetUnlockCost() const;
    bool EnoughCount() const { return GetUnlockCost().Count <= (m_GoodInfo ? m_GoodInfo->Count() : 0.0); }
    bool CheckCanUnlock() const { return !GetValue() && EnoughCount(); }
    // Pays and unlocks when the paying good covers the price.
    void Unlock() override;
    // Unlocks without paying.
    void UnlockPassGold() { UnlockData::Unlock(); }

    void Clear() override;
};
