// DataGood: the data module that finds a wallet's goods.
//
// Wallets are GoodInfo records kept under the root of the data-node tree;
// this module looks them up by (type, wallet key) and moves their counts. An
// empty wallet key means CurrentKey ("0" unless changed). Looking up a good
// that was never created yields none: adding to it does nothing, and the
// balance check logs "key:{0} type:{1} is not find" and fails.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/BindableProperty.h"
#include "framework/core/DataManager.h"
#include "game/data/Goods.h"

class DataGood final : public GameFrame::Data {
public:
    static constexpr std::string_view GoodDefaultKey = "0";

    GameFrame::BindableProperty<std::string> CurrentKey;
    std::vector<GoodType> playerItemTypes;

    void Init() override;
    void Load() override;
    void Shutdown() override {}

    GoodInfo* GetGoodInfo(GoodType type, std::string_view key = {}) const;
    double GetCount(GoodType type, std::string_view key = {}) const;
    void AddGoodCount(GoodType type, double count, std::string_view key = {},
                      std::string_view changeType = {});
    void AddGoodCount(const GoodStruct& info, std::string_view key = {}, std::string_view changeType = {});
    void AddGold(double count, std::string_view key = {});
    void CostPrize(const GoodStruct& prizeInfo, std::string_view key = {});
    bool CheckEnoughCount(const GoodStruct& info, std::string_view key = {}) const;
    bool CheckEnoughCount(GoodType type, double count, std::string_view key = {}) const;

private:
    std::string_view WalletKey(std::string_view key) const {
        return key.empty() ? std::string_view(CurrentKey.Value()) : key;
    }
};
