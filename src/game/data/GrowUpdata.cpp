// GrowUpdata, UnlockData: creation, clamped level-ups and payment.
#include "game/data/GrowUpdata.h"

#include "framework/core/GameFrameLog.h"
#include "framework/core/StringFormat.h"
#include "game/data/DataGood.h"
#include "game/data/DataLinks.h"

using GameFrame::ReferencePool;

namespace {

// DataGood's GoodInfo of a type in the current wallet; none without DataGood.
GoodInfo* CurrentWalletGood(GoodType type) {
    // Creates, raises and clears saved levels and unlock flags, and charges a good for the priced
    // forms. Each record is put at its node before Setup runs, because Setup takes the save key
    // from the node's full path. The overloads that take a GoodType look the payer up here once,
    // at creation; without one the record still exists, but its priced UpLevel() or Unlock() does
    // nothing. With a payer they compare the price, deduct it and then call the base class to
    // write the saved value.
    DataGood* goods = DataLinks::Find<DataGood>();
    if (!goods) {
        GameFrame::Log::Error("DataGood is not loaded, no {0} to pay with", type);
        return nullptr;
    }
    return goods->GetGoodInfo(type);
}

}  // namespace

GrowUpdata* GrowUpdata::Create(std::string_view growUpName, int32_t defalutLevel,
                               GameFrame::DataNode* parentNode, GrowUpValueFun getGrowUpValueFun) {
    return Create(growUpName, defalutLevel, NoMaxLevel, parentNode, std::move(getGrowUpValueFun));
}

GrowUpdata* GrowUpdata::Create(std::string_view growUpName, int32_t defalutLevel, int32_t maxLevel,
                               GameFrame::DataNode* parentNode, GrowUpValueFun getGrowUpValueFun) {
    GrowUpdata* data = DataNodeVariable::Create<GrowUpdata>(growUpName, parentNode);
    data->Setup(defalutLevel, maxLevel, std::move(getGrowUpValueFun));
    return data;
}

void GrowUpdata::Setup(int32_t defalutLevel, int32_t maxLevel, GrowUpValueFun getGrowUpValueFun) {
    m_defalutLevel = defalutLevel;
    m_MaxLevel = maxLevel;
    m_GetGrowUpValueFun = std::move(getGrowUpValueFun);
    // The full path is the save key, so a renamed or moved node would read another entry.
    CurrentLevel = GameFrame::BindableIntSave::Create(SelfDataNode()->FullName(), m_defalutLevel);
}

void GrowUpdata::UpLevel(int32_t addLevel) {
    const int32_t level = Level();
    // Compared in 64 bits: level + addLevel must not wrap past the maximum.
    const int64_t next = static_cast<int64_t>(level) + addLevel;
    // Level 8 plus 5 with maximum 10 gives 13 and stores 10. At NoMaxLevel one more level gives
    // 2147483648, which is not below the maximum, so the level stays at 2147483647 instead of
    // turning negative.
    CurrentLevel->SetValue(next < m_MaxLevel ? static_cast<int32_t>(next) : m_MaxLevel);
}

std::string GrowUpdata::ToDataString() const {
    return GameFrame::Text::ToString(Level());
}

void GrowUpdata::Clear() {
    DataNodeVariable::Clear();
    m_defalutLevel = 0;
    m_MaxLevel = NoMaxLevel;
    // Also frees whatever the callback captured, which would otherwise live on in the pooled
    // record.
    m_GetGrowUpValueFun = nullptr;
    if (CurrentLevel) ReferencePool::Release(CurrentLevel);
    CurrentLevel = nullptr;
}

GrowUpdataWithGood* GrowUpdataWithGood::Create(std::string_view growUpName, int32_t defalutLevel,
                                               GameFrame::DataNode* parentNode,
                                               GrowUpValueFun getGrowUpValueFun,
                                               GrowUpLevelCostFun getGrowUpLevelCostFun,
                                               ::GoodType prizeType) {
    return Create(growUpName, defalutLevel, NoMaxLevel, parentNode, std::move(getGrowUpValueFun),
                  std::move(getGrowUpLevelCostFun), CurrentWalletGood(prizeType));
}

GrowUpdataWithGood* GrowUpdataWithGood::Create(std::string_view growUpName, int32_t defalutLevel,
                                               int32_t maxLevel, GameFrame::DataNode* parentNode,
                                               GrowUpValueFun getGrowUpValueFun,
                                               GrowUpLevelCostFun getGrowUpLevelCostFun,
                                               ::GoodType prizeType) {
    return Create(growUpName, defalutLevel, maxLevel, parentNode, std::move(getGrowUpValueFun),
                  std::move(getGrowUpLevelCostFun), CurrentWalletGood(prizeType));
}

GrowUpdataWithGood* GrowUpdataWithGood::Create(std::string_view growUpName, int32_t defalutLevel,
                                               int32_t maxLevel, GameFrame::DataNode* parentNode,
                                               GrowUpValueFun getGrowUpValueFun,
                                               GrowUpLevelCostFun getGrowUpLevelCostFun, GoodInfo* goodInfo) {
    auto* data = DataNodeVariable::Create<GrowUpdataWithGood>(growUpName, parentNode);
    data->Setup(defalutLevel, maxLevel, std::move(getGrowUpValueFun));
    data->m_GetGrowUpLevelCostFun = std::move(getGrowUpLevelCostFun);
    // Kept as a pointer only: a later change of the current wallet does not change who pays.
    data->m_GoodInfo = goodInfo;
    return data;
}

GoodStruct GrowUpdataWithGood::GetLevelUpCost(int32_t level) const {
    // Without a price callback the cost is zero, so the level-up is free for a payer whose count
    // is not negative.
    if (!m_GetGrowUpLevelCostFun) return GoodStruct::Zero;
    return m_GetGrowUpLevelCostFun(level == -1 ? Level() : level, GoodType());
}

void GrowUpdataWithGood::UpLevel() {
    // Checked before paying: at the maximum the base class would clamp the level and the price
    // would be lost.
    if (IsMaxLevel() || !m_GoodInfo) return;
    // Read once, at the old level: with a price of 100 at level 3 and a count of 250, 150 remains
    // and the level becomes 4.
    const double price = GetLevelUpCost().Count;
    if (price > m_GoodInfo->Count()) return;
    m_GoodInfo->AddCount(-price, "");
    GrowUpdata::UpLevel(1);
}

void GrowUpdataWithGood::Clear() {
    GrowUpdata::Clear();
    m_GetGrowUpLevelCostFun = nullptr;
    // Only forgotten, not released: the good belongs to its own node and may pay for other
    // records.
    m_GoodInfo = nullptr;
}

UnlockData* UnlockData::Create(std::string_view unlockName, bool defaultUnlock,
                               GameFrame::DataNode* parentNode) {
    UnlockData* data = DataNodeVariable::Create<UnlockData>(unlockName, parentNode);
    data->Setup(defaultUnlock);
    return data;
}

void UnlockData::Setup(bool defaultUnlock) {
    m_DefualtIsUnlock = defaultUnlock;
    IsUnlock = GameFrame::BindableBoolSave::Create(SelfDataNode()->FullName(), m_DefualtIsUnlock);
}

std::string UnlockData::ToDataString() const {
    return GameFrame::Text::Format("{0}", GetValue());
}

void UnlockData::Clear() {
    DataNodeVariable::Clear();
    m_DefualtIsUnlock = false;
    if (IsUnlock) ReferencePool::Release(IsUnlock);
    // The record goes back to the pool, so the pointer is cleared to keep its next user from
    // releasing the same object twice.
    IsUnlock = nullptr;
}

UnlockDataWithGood* UnlockDataWithGood::Create(std::string_view unlockName, bool defaultUnlock,
                                               GameFrame::DataNode* parentNode,
                                               UnlockCostFun getUnlockCostFun, ::GoodType prizeType) {
    return Create(unlockName, defaultUnlock, parentNode, std::move(getUnlockCostFun),
                  CurrentWalletGood(prizeType));
}

UnlockDataWithGood* UnlockDataWithGood::Create(std::string_view unlockName, bool defaultUnlock,
                                               GameFrame::DataNode* parentNode,
                                               UnlockCostFun getUnlockCostFun, GoodInfo* goodInfo) {
    auto* data = DataNodeVariable::Create<UnlockDataWithGood>(unlockName, parentNode);
    data->Setup(defaultUnlock);
    data->m_getUnlockCostFun = std::move(getUnlockCostFun);
    data->m_GoodInfo = goodInfo;
    return data;
}

GoodStruct UnlockDataWithGood::GetUnlockCost() const {
    if (!m_getUnlockCostFun) return GoodStruct::Zero;
    // The callback gets None when there is no payer, so it must accept that type.
    return m_getUnlockCostFun(m_GoodInfo ? m_GoodInfo->GoodType : ::GoodType::None);
}

void UnlockDataWithGood::Unlock() {
    // UnlockPassGold still works without a payer, since it goes straight to the base class.
    if (!m_GoodInfo) return;
    const double price = GetUnlockCost().Count;
    if (price > m_GoodInfo->Count()) return;
    m_GoodInfo->AddCount(-price, "");
    // Qualified to reach the base version, which writes the flag; an unqualified call would
    // recurse into this one.
    UnlockData::Unlock();
}

void UnlockDataWithGood::Clear() {
    UnlockData::Clear();
    m_getUnlockCostFun = nullptr;
    m_GoodInfo = nullptr;
}
