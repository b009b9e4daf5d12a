// WorldHooks: the calls the merge world makes into modules that sit beside it.
//
// The flying-reward module keeps one list of offers per world and must hear
// of every world created; analytics hear of every world the player leaves.
// Those modules set these hooks when they initialise; a hook that nobody set
// does nothing, so the world runs (and is tested) on its own. The header sits
// beside those modules, below the world's folder, so that they need not
// include the world.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Compound {

struct WorldHooks {
    // Told the id of every world the world state creates.
    static inline std::function<void(int32_t worldID)> SetNewWorldKey;
    // A custom analytics event with one text property ("FactoryUnlock", "0001").
    static inline std::function<void(std::string_view eventName, std::string_view eventProperties)>
        TrackCustomEvent;
    // The level-total analytics event.
    static inline std::function<void()> LevelTotalEvent;

    static void Reset() {
        SetNewWorldKey = nullptr;
        TrackCustomEvent = nullptr;
        LevelTotalEvent = nullptr;
    }
};

}  // namespace Compound
