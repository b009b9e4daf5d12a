// Goods: what the player owns, counted and saved per wallet.
//
// GoodType names the kinds of goods (reward tables name them too, so the
// values are fixed and 10 is unused). GoodStruct is a (type, amount) value
// for prices and rewards. GoodInfo is the saved count of one good in one
// wallet: it lives at the node "Good_{wallet}_{type}" of the data-node tree,
// saves under the plain key of the same text and fires
// ShowGoodsChangeEventArgs on every change. Each world keeps its gold in the
// wallet "Gold_{worldID}".
//
// Ownership: the node owns its GoodInfo (pooled); the GoodInfo owns its saved
// count. Counts are never clamped: callers check the balance before they pay.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/components/BindableSave.h"
#include "framework/components/DataNodeVariable.h"
#include "framework/core/Enum.h"
#include "framework/core/EventPool.h"

enum class GoodType : int32_t {
    None = 0,
    Gold = 1,
    Diamond = 2,
    SortBox = 3,
    ChooseSuitableBox = 4,
    SortItem = 5,
    ChooseThreeBox = 6,
    RemoveBox = 7,
    MoveBox = 8,
    Stamina = 9,
    SmallDressBox = 11,
    BigDressBox = 12,
};
GAMEFRAME_ENUM_NAMES(GoodType, None, Gold, Diamond, SortBox, ChooseSuitableBox, SortItem, ChooseThreeBox,
                     RemoveBox, MoveBox, Stamina, SmallDressBox, BigDressBox)

struct GoodStruct {
    GoodType Type = GoodType::None;
    double Count = 0.0;

    constexpr GoodStruct() = default;
    constexpr GoodStruct(GoodType type, double count) : Type(type), Count(count) {}
    // An amount of gold.
    constexpr explicit GoodStruct(double count) : Type(GoodType::Gold), Count(count) {}
    static const GoodStruct Zero;

    explicit operator double() const { return Count; }

    // Same types only; mixing types raises ArgumentException
    // ("GoodType:{0}!=GoodType:{1} cant add" for +, "GoodType:{0}!=GoodType:{1}" for -).
    friend GoodStruct operator+(const GoodStruct& a, const GoodStruct& b);
    friend GoodStruct operator-(const GoodStruct& a, const GoodStruct& b);
    friend GoodStruct operator*(const GoodStruct& a, int32_t ratio) { return {a.Type, a.Count * ratio}; }
    bool operator==(const GoodStruct&) const = default;
};

inline constexpr GoodStruct GoodStruct::Zero{GoodType::None, 0.0};

// Fired by a GoodInfo whenever its count moves; the sender is the GoodInfo.
class ShowGoodsChangeEventArgs final : public GameFrame::EventArgs<ShowGoodsChangeEventArgs> {
public:
    // The signed change (AddCount, CostPrize) or the new count (SetCount).
    double AddCount = 0.0;
    GoodType Type = GoodType::None;
    std::string GoodKey;
    // The caller's tag: empty for game calls, "Set" for SetCount.
    std::string ChangeType;

    static ShowGoodsChangeEventArgs* Create(std::string_view goodKey, double addCount, GoodType type,
                                            std::string_view changeType);
    void Clear() override {
        GoodKey.clear();
        ChangeType.clear();
    }
};

class GoodInfo final : public GameFrame::DataNodeVariable {
public:
    static constexpr std::string_view DataKey = "Good_{0}_{1}";

    ::GoodType GoodType = ::GoodType::None;
    std::string GoodKey;
    GameFrame::BindableDoubleSave* countInfo = nullptr;

    // The saved key and node name of a good in a wallet ("Good_Gold_1_Gold").
    static std::string KeyOf(std::string_view goodKey, ::GoodType type);

    // The GoodInfo of (key, type) at the node of its saved key under parentNode
    // (the root when null); a stored count wins over defaultCount.
    static GoodInfo* Create(std::string_view key, ::GoodType type, double defaultCount,
                            GameFrame::DataNode* parentNode = nullptr);

    double Count() const { return countInfo ? countInfo->Value() : 0.0; }
    void AddCount(double count, std::string_view changeType = {});
    void CostPrize(double count, std::string_view changeType = {}) { AddCount(-count, changeType); }
    void SetCount(double count);
    bool CheckEnoughCount(double count) const { return count <= Count(); }

    std::string ToDataString() const override;
    void Clear() override;
};
