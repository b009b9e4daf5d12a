// ConstClassValue: asset names by art world.
#include "game/data/compound/ConstClassValue.h"

#include "framework/core/StringFormat.h"
#include "game/data/Tuning.h"
#include "host/core/Random.h"

namespace Compound {

using GameFrame::Text::Format;

// Builds entity asset names, first folding the world id into 1..MaxWorldCount so that later worlds
// share the art of earlier ones. With 5 art worlds, id 7 gives (7 - 1) % 5 + 1 = 2.
int32_t ConstClassValue::GetWorldIDPrefab(int32_t worldID) {
    const int32_t count = Tuning().MaxWorldCount;
    // Floored modulo, so that a world id below 1 still names an art world.
    int32_t r = (worldID - 1) % count;
    // The C++ remainder takes the sign of the dividend: with 5 art worlds, id 0 gives -1, which
    // becomes 4 here and so names art world 5.
    if (r < 0) r += count;
    return r + 1;
}

std::string ConstClassValue::GetWorldStr(int32_t worldID) {
    return Format("World{0}", GetWorldIDPrefab(worldID));
}

std::string ConstClassValue::GetBrickStr(int32_t worldID, int32_t holeZIndex) {
    return Format("Brick_{0}_{1}", GetWorldIDPrefab(worldID), holeZIndex);
}

std::string ConstClassValue::GetItemStr(int32_t itemID, int32_t worldID) {
    return Format("Character_{0}", itemID);
}

std::string ConstClassValue::GetBuildEntityName(int32_t worldID, int32_t buildID) {
    return Format("Build_{0}_{1}", GetWorldIDPrefab(worldID), buildID);
}

std::string ConstClassValue::GetMaterialEntityName(int32_t worldID, int32_t buildID) {
    return "Material";
}

std::string ConstClassValue::GetHunManEntityStr() {
    // The upper bound is excluded, so the names run from Human1 to Human4.
    return Format("Human{0}", host::Random::Range(1, 5));
}

}  // namespace Compound
