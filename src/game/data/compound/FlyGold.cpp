// FlyGold: the bonus timer, drawing and paying offers, and the reward table lookups.
#include "game/data/compound/FlyGold.h"

#include <algorithm>
#include <cmath>

#include "framework/core/DataTable.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"
#include "game/data/DataAdvertising.h"
#include "game/data/DataBuff.h"
#include "game/data/DataLinks.h"
#include "game/data/Tuning.h"
#include "game/data/WorldHooks.h"
#include "game/data/compound/DataWorld.h"
#include "host/core/Random.h"

using GameFrame::Log;

// Raises timed bonus offers in the current world and pays their rewards. The new-world hook makes
// one FlyGoldWorldInfo per world; the module updates only the current one, which ages its waiting
// offers, runs the interval timer and asks the module through two callbacks whether an offer may
// come and which. An offer fixes its amount when it is drawn, and GetReward later pays from that.
// Discarding is a separate step, made by changing the offer's state to Init. Init must run before
// a world is created, or that world gets no info.
GAMEFRAME_REGISTER_TABLE(FlyGoldConfig, "FlyGoldConfig", "FlyGoldConfigInfo",
                         GameFrame::TableField("ID", &FlyGoldConfigInfo::ID),
                         GameFrame::TableField("RewardID", &FlyGoldConfigInfo::RewardID));
GAMEFRAME_REGISTER_TABLE(RewardConfig, "RewardConfig", "RewardConfigInfo",
                         GameFrame::TableField("ID", &RewardConfigInfo::ID),
                         GameFrame::TableField("RewardTypeList", &RewardConfigInfo::RewardTypeList),
                         GameFrame::TableField("CountList", &RewardConfigInfo::CountList),
                         GameFrame::TableField("Img", &RewardConfigInfo::Img),
                         GameFrame::TableField("Remark", &RewardConfigInfo::Remark));
GAMEFRAME_REGISTER_TYPE(DataFlyGold, "DataFlyGold", GameFrame::Data);

namespace {

// Looked up on each call and not cached; both callers treat a null table as one without rows.
template <class T>
GameFrame::IDataTable<T>* Table() {
    return GameFrame::GameFrameEntry::GetModule<GameFrame::IDataTableManager>()->GetDataTable<T>();
}

// Null without the DataWorld module, and also while DataWorld::SetNextWorld is between dropping
// the old world and storing the new one, so callers must check.
Compound::WorldInfo* CurrentWorld() {
    auto* world = DataLinks::Find<Compound::DataWorld>();
    return world ? world->WorldInfo : nullptr;
}

// The two states in which LeftTime runs down. An offer in another state is left alone by the
// countdown and, when it is the newest, holds back the next one.
bool IsWaiting(FlyState s) {
    return s == FlyState::CountDown || s == FlyState::CountDownAndShow;
}

bool IsTimeBuff(RewardType t) {
    return t == RewardType::BoostBuff || t == RewardType::SpeedBuff || t == RewardType::CapacityBuff ||
           t == RewardType::AutoBuff;
}

// The result is the key under which the buff time is added. It must name the same kinds as
// IsTimeBuff, or a kind would be paid under an empty key.
const char* BuffName(RewardType t) {
    switch (t) {
        case RewardType::BoostBuff:
            return "Boost";
        case RewardType::SpeedBuff:
            return "Speed";
        case RewardType::CapacityBuff:
            return "Capacity";
        case RewardType::AutoBuff:
            return "Auto";
        default:
            return "";
    }
}

}  // namespace

// ---- offers ----

void FlyGoldDatInfo::SetState(FlyState state) {
    // Setting the same state again fires no event, so listeners hear only of real changes.
    if (m_State == state) return;
    m_State = state;
    Log::Debug("flygold rewardID:{0} state is change m_State:{1}", RewardID, state);
    DataLinks::Fire(this, ShowFlyGoldStateChangeEvent::Create(this));
}

void FlyGoldDatInfo::Clear() {
    // Written directly and not through SetState, so returning an offer to the pool fires no state
    // event.
    m_State = FlyState::Init;
    RewardID = 0;
    LeftTime = 0;
}

CustomTimeBuffFlyGoldInfo* CustomTimeBuffFlyGoldInfo::Create(int32_t rewardID, float leftTime) {
    auto* info = Make<CustomTimeBuffFlyGoldInfo>(rewardID, leftTime);
    info->AddTime = static_cast<float>(DataFlyGold::GetFirstRewardCount(rewardID));
    return info;
}

void CustomTimeBuffFlyGoldInfo::Clear() {
    FlyGoldDatInfo::Clear();
    AddTime = 0;
}

CoinFlyGoldInfo* CoinFlyGoldInfo::Create(int32_t rewardID, float leftTime) {
    auto* info = Make<CoinFlyGoldInfo>(rewardID, leftTime);
    auto* world = DataLinks::Find<Compound::DataWorld>();
    // The earning rate is fixed at the draw: items gained while the offer waits do not raise its
    // payout.
    info->ProduceSpeedSec = world ? world->GetProduceSpeedSec() : 0.0;
    info->Count = DataFlyGold::GetFirstRewardCount(rewardID);
    return info;
}

void CoinFlyGoldInfo::Clear() {
    FlyGoldDatInfo::Clear();
    ProduceSpeedSec = 0;
    Count = 0;
}

CompoundItemFlyGoldInfo* CompoundItemFlyGoldInfo::Create(int32_t rewardID, float leftTime) {
    auto* info = Make<CompoundItemFlyGoldInfo>(rewardID, leftTime);
    Compound::WorldInfo* world = CurrentWorld();
    // The best item at the time of the draw; a better one merged while the offer waits does not
    // change what it pays.
    info->ItemID = world && world->MaxCompoundID ? world->MaxCompoundID->Value() : 0;
    return info;
}

void CompoundItemFlyGoldInfo::Clear() {
    FlyGoldDatInfo::Clear();
    ItemID = 0;
}

// ---- one world's offers ----

FlyGoldWorldInfo* FlyGoldWorldInfo::Create(std::string_view key, GameFrame::DataNode* parentNode,
                                           float flyNextTime, CanFlyStart canFlyStart,
                                           GetRandomFlyRewardInfo getRandomFlyRewardInfo) {
    auto* info = DataNodeVariable::Create<FlyGoldWorldInfo>(key, parentNode);
    info->flyNextTime = flyNextTime;
    info->currentShowTime = 0;
    info->canFlyStart = std::move(canFlyStart);
    info->getRandomFlyRewardInfo = std::move(getRandomFlyRewardInfo);
    return info;
}

// Takes the offer out of the list before releasing it, so the list never holds an object that is
// back in the pool. The caller's pointer is dead afterwards.
void FlyGoldWorldInfo::Recycle(size_t index) {
    FlyGoldDatInfo* offer = flyRewardList[index];
    flyRewardList.erase(flyRewardList.begin() + static_cast<std::ptrdiff_t>(index));
    GameFrame::ReferencePool::Release(offer);
}

void FlyGoldWorldInfo::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // Runs backwards because Recycle erases at i, which shifts only entries that were already
    // visited.
    for (size_t i = flyRewardList.size(); i-- > 0;) {
        FlyGoldDatInfo* offer = flyRewardList[i];
        if (!IsWaiting(offer->State())) continue;
        offer->LeftTime -= elapseSeconds;
        // An offer in CountDownAndShow keeps losing time, even below 0, but is not recycled. If it
        // returns to CountDown with its time used up, the next update removes it.
        if (offer->State() == FlyState::CountDown && offer->LeftTime <= 0) {
            Log::Debug("flygold rewardID:{0} is recycle", offer->RewardID);
            Recycle(i);
        }
    }
    // The timer pauses here and keeps what it has gathered, so it goes on from the same point once
    // offers are allowed again.
    if (!canFlyStart || !canFlyStart()) return;
    // Only the newest offer is checked. Older ones do not hold back the timer, so several offers
    // may wait in the list at once.
    if (!flyRewardList.empty() && !IsWaiting(flyRewardList.back()->State())) return;
    currentShowTime += elapseSeconds;
    if (currentShowTime < flyNextTime) return;
    // Reset before the draw, so a draw that yields nothing also waits a full interval. The excess
    // is dropped: with an interval of 60, reaching 61.5 starts again from 0, not from 1.5.
    currentShowTime = 0;
    Log::Debug("FlyGold will apple ");
    FlyGoldDatInfo* offer = getRandomFlyRewardInfo ? getRandomFlyRewardInfo(saveKey) : nullptr;
    if (offer) AddFlyReward(offer);
}

// The list takes ownership: from here on Recycle or Clear releases the offer, and nobody else may.
void FlyGoldWorldInfo::AddFlyReward(FlyGoldDatInfo* flyGoldDataInfo) {
    if (!flyGoldDataInfo) return;
    flyRewardList.push_back(flyGoldDataInfo);
    Log::Debug("FlyGold Apple rewrdID:{0}", flyGoldDataInfo->RewardID);
}

void FlyGoldWorldInfo::ChangeFlyGoldInfoState(FlyGoldDatInfo* data, FlyState state) {
    if (!data) return;
    // Init is not set as a state but stands for discarding the offer, which the code below does.
    if (state != FlyState::Init) {
        data->SetState(state);
        return;
    }
    // Clear sets RewardID to 0, so a second discard of an offer that is already back in the pool
    // is ignored.
    if (data->RewardID == 0) return;
    // Only an offer of this list is discarded; any other pointer is not ours to free.
    auto it = std::find(flyRewardList.begin(), flyRewardList.end(), data);
    if (it == flyRewardList.end()) {
        Log::Warning("flygold rewardID:{0} is not an offer of {1}", data->RewardID, ToDataString());
        return;
    }
    Recycle(static_cast<size_t>(it - flyRewardList.begin()));
}

std::string FlyGoldWorldInfo::ToDataString() const {
    return "FlyGold_" + saveKey;
}

void FlyGoldWorldInfo::Clear() {
    // The offers belong to this info, so those still listed go back to the pool with it.
    for (FlyGoldDatInfo* offer : flyRewardList) GameFrame::ReferencePool::Release(offer);
    flyRewardList.clear();
    canFlyStart = nullptr;
    getRandomFlyRewardInfo = nullptr;
    flyNextTime = 60;
    currentShowTime = 0;
    saveKey.clear();
    DataNodeVariable::Clear();
}

// ---- module ----

void DataFlyGold::Init() {
    Log::Info("Init DataFlyGold");
    flyGoldWorldInfoList.clear();
    Lauch::SetFlyGold(this);
    // The world state tells of every world it creates.
    Compound::WorldHooks::SetNewWorldKey = [this](int32_t worldID) { SetNewWorldKey(worldID); };
}

void DataFlyGold::Load() {
    Log::Info("Load DataFlyGold");
    SetIsLoaded(true);
}

void DataFlyGold::Shutdown() {
    // The hook holds a pointer to this module, so it is removed here; otherwise the next new world
    // would call into a module that has shut down.
    Compound::WorldHooks::SetNewWorldKey = nullptr;
    if (Lauch::FlyGold() == this) Lauch::SetFlyGold(nullptr);
    // The infos belong to their nodes, which the node tree releases.
    flyGoldWorldInfoList.clear();
}

// Both callbacks hold this module's pointer, so an info must not be updated once the module is
// gone.
void DataFlyGold::SetNewWorldKey(int32_t worldID) {
    FlyGoldWorldInfo* info = FlyGoldWorldInfo::Create(
        std::to_string(worldID), nullptr, static_cast<float>(Tuning().FlyGoldIntervalTime),
        [this] { return CanFlyStart(); },
        [this](const std::string& key) { return GetRandomFlyRewardInfo(key); });
    flyGoldWorldInfoList.push_back(info);
}

void DataFlyGold::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // Only the current world's offers fly: a finished world's info stands
    // still, or it would raise offers that the screens, which discard through
    // the current world, could never take off again.
    if (FlyGoldWorldInfo* current = CurrentFlyGoldWorldInfo())
        current->OnUpdate(elapseSeconds, realElapseSeconds);
}

// While no rewarded ad is ready, or once the world's buildings are all finished, the interval
// timer stands still.
bool DataFlyGold::CanFlyStart() const {
    auto* ads = DataLinks::Find<DataAdvertising>();
    if (!ads || !ads->RewardADReady()) return false;
    Compound::WorldInfo* world = CurrentWorld();
    return world && !world->IsBuildAllEnd();
}

std::vector<const FlyGoldConfigInfo*> DataFlyGold::Rows() const {
    auto* table = Table<FlyGoldConfigInfo>();
    return table ? table->GetAllDataRows() : std::vector<const FlyGoldConfigInfo*>{};
}

// The kind of the first reward picks the offer's class, and GetReward casts back by the same kind,
// so a kind added here needs a branch there too. Other kinds give null, and no offer appears for
// that interval.
FlyGoldDatInfo* DataFlyGold::MakeOffer(const FlyGoldConfigInfo& row) {
    const RewardType kind = GetFirstRewardType(row.RewardID);
    const float wait = static_cast<float>(Tuning().FlyGoldWaitTime);
    if (IsTimeBuff(kind)) return CustomTimeBuffFlyGoldInfo::Create(row.RewardID, wait);
    if (kind == RewardType::TimeGold) return CoinFlyGoldInfo::Create(row.RewardID, wait);
    if (kind == RewardType::CompoundAdd) return CompoundItemFlyGoldInfo::Create(row.RewardID, wait);
    return nullptr;
}

// Rows that would pay nothing useful now are dropped before the pick, so each remaining row has
// the same chance.
FlyGoldDatInfo* DataFlyGold::GetRandomFlyRewardInfo(const std::string& key) {
    Compound::WorldInfo* world = CurrentWorld();
    auto* dataWorld = DataLinks::Find<Compound::DataWorld>();
    const bool itemsFull = world && world->GetCurrentItemCount() >= world->GetItemMaxCount();
    // A gold offer pays the earning rate times its count, so at a rate of 0 it would be worth
    // nothing.
    const bool earning = dataWorld && dataWorld->GetProduceSpeedSec() > 0;
    std::vector<const FlyGoldConfigInfo*> kept;
    for (const FlyGoldConfigInfo* row : Rows()) {
        const RewardType kind = GetFirstRewardType(row->RewardID);
        if (kind == RewardType::CompoundAdd && itemsFull) continue;
        if (kind == RewardType::TimeGold && !earning) continue;
        kept.push_back(row);
    }
    if (kept.empty()) return nullptr;
    // The upper bound is excluded: 3 rows give an index of 0 to 2. The check above keeps the range
    // from being empty.
    const auto pick = static_cast<size_t>(host::Random::Range(0, static_cast<int32_t>(kept.size())));
    return MakeOffer(*kept[pick]);
}

// Goes to the current world's info, so an offer raised in an earlier world is not in its list and
// cannot be discarded here.
void DataFlyGold::ChangeFlyGoldInfoState(FlyGoldDatInfo* data, FlyState state) {
    FlyGoldWorldInfo* info = CurrentFlyGoldWorldInfo();
    if (!info) {
        Log::Error("CurrentFlyGoldWorldInfo is null");
        return;
    }
    info->ChangeFlyGoldInfoState(data, state);
}

void DataFlyGold::SetFlyGoldInfoState(FlyGoldDatInfo* data, FlyState state) {
    ChangeFlyGoldInfoState(data, state);
}

void DataFlyGold::GetFlyReward(FlyGoldDatInfo* data) {
    GetReward(data);
}

// Pays the offer but neither changes its state nor removes it from the list; the caller does that
// through ChangeFlyGoldInfoState. A second call with the same offer would pay again.
void DataFlyGold::GetReward(FlyGoldDatInfo* data) {
    if (!data) return;
    const RewardType kind = GetFirstRewardType(data->RewardID);
    if (IsTimeBuff(kind)) {
        auto* buff = DataLinks::Find<DataBuff>();
        // The kind is read again from the reward table, so the cast checks that the offer is of
        // the matching class; if not, control falls through to the error at the end.
        auto* offer = dynamic_cast<CustomTimeBuffFlyGoldInfo*>(data);
        if (buff && offer) {
            buff->AddBuffTime(BuffName(kind), offer->AddTime);
            return;
        }
    } else if (kind == RewardType::TimeGold) {
        auto* offer = dynamic_cast<CoinFlyGoldInfo*>(data);
        Compound::WorldInfo* world = CurrentWorld();
        if (offer && world && world->GoldData) {
            // Rounded up to whole gold: a rate of 2.5 with a count of 3 is 7.5 and pays 8. The
            // gold goes to the world that is current now.
            world->GoldData->AddCount(std::ceil(offer->ProduceSpeedSec * offer->Count));
            return;
        }
    } else if (kind == RewardType::CompoundAdd) {
        auto* offer = dynamic_cast<CompoundItemFlyGoldInfo*>(data);
        Compound::WorldInfo* world = CurrentWorld();
        if (offer && world) {
            world->GeneraItem(offer->ItemID);
            return;
        }
    }
    // Reached by kinds without a branch, and also when a branch lacks its buff module, world or
    // matching offer. Nothing has been paid then.
    Log::Error("rewardType:{0} is not deal", kind);
}

// Adds an offer at once, past the timer, the ad check and the filters for full items and zero
// earnings. Several rows may pay the same kind, so one of them is drawn.
void DataFlyGold::GM_AddFlyGold(::RewardType rewardType) {
    FlyGoldWorldInfo* info = CurrentFlyGoldWorldInfo();
    if (!info) {
        Log::Error("CurrentFlyGoldWorldInfo is null");
        return;
    }
    std::vector<const FlyGoldConfigInfo*> rows;
    for (const FlyGoldConfigInfo* row : Rows())
        if (GetFirstRewardType(row->RewardID) == rewardType) rows.push_back(row);
    if (rows.empty()) {
        Log::Error("no flying bonus pays {0}", rewardType);
        return;
    }
    const auto pick = static_cast<size_t>(host::Random::Range(0, static_cast<int32_t>(rows.size())));
    if (FlyGoldDatInfo* offer = MakeOffer(*rows[pick])) info->AddFlyReward(offer);
}

// ---- reward lookups ----

const RewardConfigInfo* DataFlyGold::GetRewardConfig(int32_t rewardID) {
    // A missing table and an unknown id end the same way, in an error line and null.
    auto* table = Table<RewardConfigInfo>();
    const RewardConfigInfo* row = table ? table->GetDataRow(rewardID) : nullptr;
    if (!row) Log::Error("rewardID:{0} is not find", rewardID);
    return row;
}

RewardType DataFlyGold::GetFirstRewardType(int32_t rewardID) {
    const RewardConfigInfo* row = GetRewardConfig(rewardID);
    // An unknown id and an empty kind list both give None, for which MakeOffer creates nothing.
    return row && !row->RewardTypeList.empty() ? row->RewardTypeList.front() : RewardType::None;
}

double DataFlyGold::GetFirstRewardCount(int32_t rewardID) {
    const RewardConfigInfo* row = GetRewardConfig(rewardID);
    return row && !row->CountList.empty() ? row->CountList.front() : 0.0;
}

GoodStruct DataFlyGold::GetFirstGoodStruct(int32_t rewardID) {
    const RewardConfigInfo* row = GetRewardConfig(rewardID);
    if (!row) return GoodStruct::Zero;
    // Reads both values from the one row instead of calling the two getters above, so an unknown
    // id logs one error and not two.
    const RewardType kind = row->RewardTypeList.empty() ? RewardType::None : row->RewardTypeList.front();
    const double count = row->CountList.empty() ? 0.0 : row->CountList.front();
    return GoodStruct(GetRewardTypeToGoodType(kind), count);
}

std::vector<GoodStruct> DataFlyGold::GetGoodStructsInRewardConfig(int32_t rewardID) {
    const RewardConfigInfo* row = GetRewardConfig(rewardID);
    if (!row) return {};
    std::vector<GoodStruct> out;
    out.reserve(row->CountList.size());
    // The amounts set the length of the result: 3 kinds with 2 amounts give 2 entries, and the
    // third kind is dropped.
    for (size_t i = 0; i < row->CountList.size(); ++i) {
        // A kind list shorter than the amounts gives None for the amounts without a kind.
        const RewardType kind = i < row->RewardTypeList.size() ? row->RewardTypeList[i] : RewardType::None;
        out.emplace_back(GetRewardTypeToGoodType(kind), row->CountList[i]);
    }
    return out;
}

GoodType DataFlyGold::GetRewardTypeToGoodType(RewardType type) {
    switch (type) {
        case RewardType::Gold:
            return GoodType::Gold;
        case RewardType::Diamond:
            return GoodType::Diamond;
        case RewardType::SortBox:
            return GoodType::SortBox;
        case RewardType::ChooseSuitableBox:
            return GoodType::ChooseSuitableBox;
        case RewardType::SortItem:
            return GoodType::SortItem;
        case RewardType::ChooseThreeBox:
            return GoodType::ChooseThreeBox;
        case RewardType::RemoveBox:
            return GoodType::RemoveBox;
        case RewardType::MoveBox:
            return GoodType::MoveBox;
        case RewardType::SmallDressBox:
            return GoodType::SmallDressBox;
        case RewardType::BigDressBox:
            return GoodType::BigDressBox;
        // Kinds that are no storable good, such as TimeGold and the time buffs, turn into None
        // without a warning, unlike in the reverse lookup.
        default:
            return GoodType::None;
    }
}

// Mirrors GetRewardTypeToGoodType pair by pair, so a new good must be added to both switches to
// survive a round trip.
RewardType DataFlyGold::GetGoodTypeToRewardType(GoodType type) {
    switch (type) {
        case GoodType::Gold:
            return RewardType::Gold;
        case GoodType::Diamond:
            return RewardType::Diamond;
        case GoodType::SortBox:
            return RewardType::SortBox;
        case GoodType::ChooseSuitableBox:
            return RewardType::ChooseSuitableBox;
        case GoodType::SortItem:
            return RewardType::SortItem;
        case GoodType::ChooseThreeBox:
            return RewardType::ChooseThreeBox;
        case GoodType::RemoveBox:
            return RewardType::RemoveBox;
        case GoodType::MoveBox:
            return RewardType::MoveBox;
        case GoodType::SmallDressBox:
            return RewardType::SmallDressBox;
        case GoodType::BigDressBox:
            return RewardType::BigDressBox;
        default:
            Log::Warning("GoodType:{0} cant change to RewardType", type);
            return RewardType::None;
    }
}
