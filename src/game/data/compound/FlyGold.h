// FlyGold: the flying bonus, its offers, the reward table and the reward lookups.
//
// Every FlyGoldIntervalTime seconds of game time (60) a bonus is drawn from
// the flying-bonus table while a rewarded advertisement is ready and the
// world still has a building to build; the timer does not run while a bonus
// flies or its window is open. An offer (FlyGoldDatInfo) is a timed buff, a
// sum of gold worth a number of seconds of the world's earning rate fixed
// when it is drawn, or a free item of the highest level reached. A closed
// offer waits in the side list for FlyGoldWaitTime seconds (15) unless it is
// tapped again. The screens move offers between states through DataFlyGold
// and pay through GetReward; every state change fires
// ShowFlyGoldStateChangeEvent.
//
// One FlyGoldWorldInfo per world created (a node record named with the world
// id, never removed); only the current world's offers are shown and paid.
// Nothing here is saved. Offers are pooled: the world info owns those in its
// list and returns them to the pool when they are discarded or lapse.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/components/DataNodeVariable.h"
#include "framework/core/DataManager.h"
#include "framework/core/DataTableAsset.h"
#include "framework/core/Enum.h"
#include "framework/core/EventPool.h"
#include "framework/core/ReferencePool.h"
#include "game/data/Goods.h"

enum class RewardType : int32_t {
    None = 0,
    Gold = 1,
    Diamond = 2,
    SortBox = 3,
    ChooseSuitableBox = 4,
    SortItem = 5,
    ChooseThreeBox = 6,
    BoostBuff = 8,
    AttackBuff = 9,
    RemoveBox = 10,
    MoveBox = 11,
    Stamina = 12,
    TimeGold = 13,
    SpeedBuff = 14,
    CompoundAdd = 15,
    AddCapacityBuff = 16,
    SmallDressBox = 18,
    BigDressBox = 19,
    BigBoostBuff = 20,
    CapacityBuff = 21,
    AutoBuff = 22,
};
GAMEFRAME_ENUM_NAMES(RewardType, None, Gold, Diamond, SortBox, ChooseSuitableBox, SortItem, ChooseThreeBox,
                     BoostBuff, AttackBuff, RemoveBox, MoveBox, Stamina, TimeGold, SpeedBuff, CompoundAdd,
                     AddCapacityBuff, SmallDressBox, BigDressBox, BigBoostBuff, CapacityBuff, AutoBuff)

enum class FlyState : int32_t { Init = 0, Flying = 1, Show = 2, CountDown = 3, CountDownAndShow = 4 };
GAMEFRAME_ENUM_NAMES(FlyState, Init, Flying, Show, CountDown, CountDownAndShow)

struct FlyGoldConfigInfo : GameFrame::IDataRow {
    int32_t ID = 0;
    int32_t RewardID = 0;
    int32_t Id() const override { return ID; }
};
struct FlyGoldConfig : GameFrame::BaseConfigurationTable<FlyGoldConfigInfo> {};

struct RewardConfigInfo : GameFrame::IDataRow {
    int32_t ID = 0;
    std::vector<::RewardType> RewardTypeList;
    std::vector<double> CountList;
    std::string Img;
    std::string Remark;
    int32_t Id() const override { return ID; }
};
struct RewardConfig : GameFrame::BaseConfigurationTable<RewardConfigInfo> {};

// One offer of the flying bonus.
class FlyGoldDatInfo : public GameFrame::IReference {
public:
    FlyState State() const { return m_State; }
    // A different state fires ShowFlyGoldStateChangeEvent.
    void SetState(FlyState state);
    int32_t RewardID = 0;
    float LeftTime = 0;
    void Clear() override;

protected:
    // Takes a T from the pool in the state Flying with its reward row and waiting time.
    template <class T>
    static T* Make(int32_t rewardID, float leftTime) {
        T* info = GameFrame::ReferencePool::Acquire<T>();
        info->SetState(FlyState::Flying);
        info->RewardID = rewardID;
        info->LeftTime = leftTime;
        return info;
    }

private:
    FlyState m_State = FlyState::Init;
};

// Boost, Speed, Capacity or Auto buff time.
class CustomTimeBuffFlyGoldInfo final : public FlyGoldDatInfo {
public:
    float AddTime = 0;
    static CustomTimeBuffFlyGoldInfo* Create(int32_t rewardID, float leftTime);
    void Clear() override;
};

// Gold worth Count seconds of the earning rate at the moment of the draw.
class CoinFlyGoldInfo final : public FlyGoldDatInfo {
public:
    double ProduceSpeedSec = 0;
    double Count = 0;
    static CoinFlyGoldInfo* Create(int32_t rewardID, float leftTime);
    void Clear() override;
};

// A free item of the highest level reached at the moment of the draw.
class CompoundItemFlyGoldInfo final : public FlyGoldDatInfo {
public:
    int32_t ItemID = 0;
    static CompoundItemFlyGoldInfo* Create(int32_t rewardID, float leftTime);
    void Clear() override;
};

class ShowFlyGoldStateChangeEvent final : public GameFrame::EventArgs<ShowFlyGoldStateChangeEvent> {
public:
    FlyGoldDatInfo* Data = nullptr;
    static ShowFlyGoldStateChangeEvent* Create(FlyGoldDatInfo* data) {
        ShowFlyGoldStateChangeEvent* e = Acquire();
        e->Data = data;
        return e;
    }
    void Clear() override { Data = nullptr; }
};

class FlyGoldWorldInfo final : public GameFrame::DataNodeVariable {
public:
    static constexpr std::string_view FlyGoldWorldKey = "FlyGoldWorld_{0}";
    using CanFlyStart = std::function<bool()>;
    using GetRandomFlyRewardInfo = std::function<FlyGoldDatInfo*(const std::string& worldKey)>;

    float flyNextTime = 60;
    float currentShowTime = 0;
    CanFlyStart canFlyStart;
    GetRandomFlyRewardInfo getRandomFlyRewardInfo;

    static FlyGoldWorldInfo* Create(std::string_view key, GameFrame::DataNode* parentNode, float flyNextTime,
                                    CanFlyStart canFlyStart, GetRandomFlyRewardInfo getRandomFlyRewardInfo);

    const std::vector<FlyGoldDatInfo*>& FlyRewardList() const { return flyRewardList; }
    void OnUpdate(float elapseSeconds, float realElapseSeconds);
    void AddFlyReward(FlyGoldDatInfo* flyGoldDataInfo);
    void ChangeFlyGoldInfoState(FlyGoldDatInfo* data, FlyState state);
    std::string ToDataString() const override;
    void Clear() override;

private:
    void Recycle(size_t index);
    std::vector<FlyGoldDatInfo*> flyRewardList;  // oldest first
};

class DataFlyGold final : public GameFrame::Data {
public:
    std::vector<FlyGoldWorldInfo*> flyGoldWorldInfoList;

    void Init() override;
    void Load() override;
    void Shutdown() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void SetNewWorldKey(int32_t worldID);
    FlyGoldWorldInfo* CurrentFlyGoldWorldInfo() const {
        return flyGoldWorldInfoList.empty() ? nullptr : flyGoldWorldInfoList.back();
    }
    bool CanFlyStart() const;
    FlyGoldDatInfo* GetRandomFlyRewardInfo(const std::string& key);
    void SetFlyGoldInfoState(FlyGoldDatInfo* data, FlyState state);
    void ChangeFlyGoldInfoState(FlyGoldDatInfo* data, FlyState state);
    void GetFlyReward(FlyGoldDatInfo* data);
    void GetReward(FlyGoldDatInfo* data);
    // Debug tool: adds to the current world an offer drawn among the rows of that first reward kind.
    void GM_AddFlyGold(::RewardType rewardType);

    // Reward lookups over the reward table, for every reward of the game.
    static ::RewardType GetFirstRewardType(int32_t rewardID);
    static double GetFirstRewardCount(int32_t rewardID);
    static GoodStruct GetFirstGoodStruct(int32_t rewardID);
    static std::vector<GoodStruct> GetGoodStructsInRewardConfig(int32_t rewardID);
    static ::GoodType GetRewardTypeToGoodType(::RewardType type);
    static ::RewardType GetGoodTypeToRewardType(::GoodType type);
    static const RewardConfigInfo* GetRewardConfig(int32_t rewardID);

private:
    // Makes the offer of a flying-bonus row for the current world; null when its kind draws none.
    FlyGoldDatInfo* MakeOffer(const FlyGoldConfigInfo& row);
    std::vector<const FlyGoldConfigInfo*> Rows() const;
};
