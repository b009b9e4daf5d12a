// Random: xoshiro256** seeded through splitmix64.
#include "host/core/Random.h"

namespace host {

namespace {
// Keeps one process-wide generator state of four 64-bit words. Seed fills it, Next advances it by
// one step, and the range functions scale the upper bits of Next, so the same seed and order of
// calls give the same values.
struct RandomState {
    uint64_t s[4];
    uint64_t seed;
};
RandomState g_state;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

struct Init {
    Init() { Random::Seed(0x5EED); }
} g_init;
}  // namespace

void Random::Seed(uint64_t seed) {
    g_state.seed = seed;
    uint64_t x = seed;
    // SplitMix advances x on each call, so the four words differ and even seed 0 leaves a nonzero
    // state; from all zeros, Next would return only 0.
    for (auto& v : g_state.s) v = SplitMix(x);
}

uint64_t Random::CurrentSeed() {
    return g_state.seed;
}

uint64_t Random::Next() {
    uint64_t* s = g_state.s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    // An empty range returns without advancing the generator.
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift; the bias for spans below 2^32 is negligible.
    uint64_t r = Next() >> 32;
    // For [-2, 3) the span is 5; r = 0x80000000 scales to 2, giving 0.
    return static_cast<int32_t>(min + static_cast<int64_t>((r * span) >> 32));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reaches both 0 and 1.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    float v = min + (max - min) * Value();
    // Rounding can carry v just past max.
    return v > max && max >= min ? max : v;
}

}  // namespace host
