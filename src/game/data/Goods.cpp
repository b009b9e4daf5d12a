// Goods: the goods operators, the saved count and its change event.
#include "game/data/Goods.h"

#include "framework/components/utility/ArgumentException.h"

#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"
#include "game/data/DataLinks.h"

using GameFrame::Text::Format;

// Adds and subtracts amounts of one type and keeps saved counts that report their changes.
// GoodInfo::Create uses the KeyOf text both as node name and as save key, so the two stay in step.
// AddCount and SetCount store the new count before they fire the event, so it is already in place
// when the event goes out.
GoodStruct operator+(const GoodStruct& a, const GoodStruct& b) {
    if (a.Type != b.Type)
        throw ArgumentException(Format("GoodType:{0}!=GoodType:{1} cant add", a.Type, b.Type));
    return {a.Type, a.Count + b.Count};
}

GoodStruct operator-(const GoodStruct& a, const GoodStruct& b) {
    if (a.Type != b.Type) throw ArgumentException(Format("GoodType:{0}!=GoodType:{1}", a.Type, b.Type));
    return {a.Type, a.Count - b.Count};
}

ShowGoodsChangeEventArgs* ShowGoodsChangeEventArgs::Create(std::string_view goodKey, double addCount,
                                                           GoodType type, std::string_view changeType) {
    ShowGoodsChangeEventArgs* e = Acquire();
    // The event keeps its own copies of the texts, since the views may not outlive the call.
    e->GoodKey = std::string(goodKey);
    e->AddCount = addCount;
    e->Type = type;
    e->ChangeType = std::string(changeType);
    return e;
}

std::string GoodInfo::KeyOf(std::string_view goodKey, ::GoodType type) {
    return Format(DataKey, goodKey, type);
}

GoodInfo* GoodInfo::Create(std::string_view key, ::GoodType type, double defaultCount,
                           GameFrame::DataNode* parentNode) {
    const std::string saveKey = KeyOf(key, type);
    GoodInfo* info = DataNodeVariable::Create<GoodInfo>(saveKey, parentNode);
    info->GoodKey = std::string(key);
    info->GoodType = type;
    info->countInfo = GameFrame::BindableDoubleSave::Create(saveKey, defaultCount);
    return info;
}

void GoodInfo::AddCount(double count, std::string_view changeType) {
    // The count is signed: CostPrize(5) on 20 arrives here as -5, stores 15 and reports -5.
    countInfo->SetValue(countInfo->Value() + count);
    DataLinks::Fire(this, ShowGoodsChangeEventArgs::Create(GoodKey, count, GoodType, changeType));
}

void GoodInfo::SetCount(double count) {
    countInfo->SetValue(count);
    // Reports the new total, not the difference: SetCount(50) on 20 sends 50, and the tag "Set"
    // tells listeners which it is.
    DataLinks::Fire(this, ShowGoodsChangeEventArgs::Create(GoodKey, count, GoodType, "Set"));
}

std::string GoodInfo::ToDataString() const {
    return Format("{0}_{1}", GoodType, Count());
}

void GoodInfo::Clear() {
    DataNodeVariable::Clear();
    if (countInfo) GameFrame::ReferencePool::Release(countInfo);
    countInfo = nullptr;
    GoodKey.clear();
    GoodType = ::GoodType::None;
}
