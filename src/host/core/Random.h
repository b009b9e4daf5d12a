// Random: the one seeded generator of the whole game.
//
// Every random choice of the game goes through here, so a seed (--seed) makes
// a run repeatable. The mapping from generator output to ranges is our own,
// so results do not depend on the standard library's distributions.
// Main thread only.
#pragma once

#include <cstdint>

namespace host {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // Integer in [min, maxExclusive); min when the range is empty.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float Value();
    // Raw 64-bit output.
    static uint64_t Next();
};

}  // namespace host
