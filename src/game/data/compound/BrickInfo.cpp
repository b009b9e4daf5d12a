// BrickInfo: hit points, material release and the gold roll.
#include "game/data/compound/BrickInfo.h"

#include <cmath>

#include "framework/core/StringFormat.h"
#include "game/data/Tuning.h"
#include "game/data/compound/ConstClassValue.h"
#include "host/core/Random.h"

namespace Compound {

using GameFrame::ReferencePool;
using GameFrame::Text::Format;

namespace {
// Keeps a brick's hit points and works out how many material units each hit frees. The full hit
// points are cut into BrickGetMaterialCount slices, rounded up to whole points, and UnitsLeft
// compares the points left with those slices. InitBrickInfo rebuilds the unit count from the saved
// points, ResetBrickInfo starts a new layer, and BeAttack reports the drop in units.
int32_t HpPerUnit(float allHp) {
    return static_cast<int32_t>(std::ceil(allHp / static_cast<float>(Tuning().BrickGetMaterialCount)));
}
}  // namespace

BrickInfo* BrickInfo::Create(int32_t brickID, int32_t holeIndex, float allHp,
                             GameFrame::DataNode* parentNode) {
    BrickInfo* brick =
        DataNodeVariable::Create<BrickInfo>(Format(ConstClassValue::BrickStr, brickID), parentNode);
    brick->BrickID = brickID;
    brick->AllHp = allHp;
    brick->HoleIndex = holeIndex;
    brick->InitBrickInfo();
    return brick;
}

void BrickInfo::InitBrickInfo() {
    const std::string path = SelfDataNode()->FullName();
    LeftHp = GameFrame::BindableFloatSave::Create(path, AllHp);
    EveryGetMaterialHp = HpPerUnit(AllHp);
    // Needs LeftHp and EveryGetMaterialHp, so both are set first.
    LeftMaterialCount = UnitsLeft(Tuning().BrickGetMaterialCount);
    GoldBrickType =
        GameFrame::BindableIntSave::Create(Format(ConstClassValue::BrickGoldStr, path), UndefineGBrickType);
    if (GoldBrickType->Value() == UndefineGBrickType) CheckGoldBrick();
}

int32_t BrickInfo::UnitsLeft(int32_t count) const {
    const float hp = LeftHp->Value();
    // With 10 hit points and 4 units a slice is 3. At 5 points left, 12 - 5 = 7 and 9 - 5 = 4 each
    // free a unit, but 6 - 5 = 1 does not, so 2 units stay.
    const float perUnit = static_cast<float>(EveryGetMaterialHp);
    while (count > 0 && static_cast<float>(count * EveryGetMaterialHp) - hp >= perUnit) --count;
    return count;
}

void BrickInfo::ResetBrickInfo(int32_t holeIndex, float hp) {
    AllHp = hp;
    LeftHp->SetValue(hp);
    // Must be set before CheckGoldBrick, which decides by layer.
    HoleIndex = holeIndex;
    LeftMaterialCount = Tuning().BrickGetMaterialCount;
    EveryGetMaterialHp = HpPerUnit(hp);
    CheckGoldBrick();
}

int32_t BrickInfo::BeAttack(double attack) {
    // Hit points never go below 0; written once, so listeners see one change per hit.
    float hp = static_cast<float>(LeftHp->Value() - attack);
    if (hp <= 0.0f) hp = 0.0f;
    LeftHp->SetValue(hp);
    const int32_t before = LeftMaterialCount;
    LeftMaterialCount = UnitsLeft(LeftMaterialCount);
    const int32_t released = before - LeftMaterialCount;
    // The unit count has already dropped for a gold brick too; only the reported number is 0.
    return IsGoldBrick() ? 0 : released;
}

void BrickInfo::CheckGoldBrick() {
    const Lauch& t = Tuning();
    int32_t type = NormalBrickType;
    // Layers above ApplyGoldBrickZIndex draw no random number at all. The upper bound of Range is
    // excluded, so the variants are 0 to 6.
    if (HoleIndex >= t.ApplyGoldBrickZIndex && host::Random::Value() < t.ApplyGoldValue)
        type = host::Random::Range(0, 7);
    GoldBrickType->SetValue(type);
}

std::string BrickInfo::ToDataString() const {
    return Format("{0}/{1}", LeftHp->Value(), AllHp);
}

void BrickInfo::Clear() {
    DataNodeVariable::Clear();
    if (LeftHp) ReferencePool::Release(LeftHp);
    if (GoldBrickType) ReferencePool::Release(GoldBrickType);
    LeftHp = nullptr;
    GoldBrickType = nullptr;
    BrickID = 0;
    AllHp = 0.0f;
    EveryGetMaterialHp = 0;
    LeftMaterialCount = 0;
    HoleIndex = 0;
}

}  // namespace Compound
