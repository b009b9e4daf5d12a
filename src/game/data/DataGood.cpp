// DataGood: wallet lookups by node path.
#include "game/data/DataGood.h"

#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "game/data/DataLinks.h"

// Turns a good type and a wallet key into a node path and works on the GoodInfo found there; no
// balance is held here. Reads, changes and checks all go through GetGoodInfo, so they agree on
// which wallet an empty key means.
GAMEFRAME_REGISTER_TYPE(DataGood, "DataGood", GameFrame::Data);

void DataGood::Init() {
    GameFrame::Log::Info("Init DataGood");
    CurrentKey.SetValue(std::string(GoodDefaultKey));
}

void DataGood::Load() {
    GameFrame::Log::Info("Load DataGood");
}

GoodInfo* DataGood::GetGoodInfo(GoodType type, std::string_view key) const {
    return DataLinks::Nodes().GetData<GoodInfo>(GoodInfo::KeyOf(WalletKey(key), type));
}

double DataGood::GetCount(GoodType type, std::string_view key) const {
    GoodInfo* info = GetGoodInfo(type, key);
    // A good that was never created reads as 0, just like an empty one; GetGoodInfo tells the two
    // apart.
    return info ? info->Count() : 0.0;
}

void DataGood::AddGoodCount(GoodType type, double count, std::string_view key, std::string_view changeType) {
    if (GoodInfo* info = GetGoodInfo(type, key)) info->AddCount(count, changeType);
}

void DataGood::AddGoodCount(const GoodStruct& info, std::string_view key, std::string_view changeType) {
    AddGoodCount(info.Type, info.Count, key, changeType);
}

void DataGood::AddGold(double count, std::string_view key) {
    AddGoodCount(GoodType::Gold, count, key, "");
}

void DataGood::CostPrize(const GoodStruct& prizeInfo, std::string_view key) {
    // Spending is adding a negative count: a price of 50 adds -50. The balance is not asked here,
    // so a caller that needs cover asks CheckEnoughCount first.
    AddGoodCount(prizeInfo.Type, -prizeInfo.Count, key, "");
}

bool DataGood::CheckEnoughCount(const GoodStruct& info, std::string_view key) const {
    return CheckEnoughCount(info.Type, info.Count, key);
}

bool DataGood::CheckEnoughCount(GoodType type, double count, std::string_view key) const {
    GoodInfo* info = GetGoodInfo(type, key);
    if (!info) {
        GameFrame::Log::Error("key:{0} type:{1} is not find", WalletKey(key), type);
        return false;
    }
    // Having exactly the price is enough: 100 covers 100.
    return count <= info->Count();
}
