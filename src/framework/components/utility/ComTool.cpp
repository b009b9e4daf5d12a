// ComTool: random numbers with exclusions and grid placement.
#include "framework/components/utility/ComTool.h"

#include <algorithm>
#include <limits>

#include "host/core/Random.h"

namespace {

// `sorted` must be ascending. Draws from a range shortened by the number of
// exclusions, then steps over each excluded value at or below the draw.
int32_t DrawSkipping(int32_t startValue, int32_t endValue, std::span<const int32_t> sorted) {
    const int64_t top = static_cast<int64_t>(endValue) - static_cast<int64_t>(sorted.size());
    const int64_t maxExclusive = std::min<int64_t>(top + 1, std::numeric_limits<int32_t>::max());
    int64_t r = host::Random::Range(startValue, static_cast<int32_t>(maxExclusive));
    for (int32_t e : sorted)
        if (r >= e) r += 1;
    return static_cast<int32_t>(std::clamp<int64_t>(r, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t ComTool::GetRandomValue(int32_t startValue, int32_t endValue, std::vector<int32_t>& exclusions) {
    std::sort(exclusions.begin(), exclusions.end());
    return DrawSkipping(startValue, endValue, exclusions);
}

int32_t ComTool::GetRandomValue(int32_t startValue, int32_t endValue, std::span<const int32_t> exclusions) {
    std::vector<int32_t> sorted(exclusions.begin(), exclusions.end());
    std::sort(sorted.begin(), sorted.end());
    return DrawSkipping(startValue, endValue, sorted);
}

int32_t ComTool::GetRandomValue(int32_t startValue, int32_t endValue, std::initializer_list<int32_t> exclusions) {
    return GetRandomValue(startValue, endValue, std::span<const int32_t>(exclusions.begin(), exclusions.size()));
}

float ComTool::GetRandomValue(float startValue, float endValue, std::span<const float> exclusions) {
    const size_t pairs = exclusions.size() / 2;
    float excluded = 0.0f;
    for (size_t k = 0; k < pairs; ++k) excluded += exclusions[2 * k + 1] - exclusions[2 * k];
    float r = host::Random::Range(0.0f, endValue - startValue - excluded) + startValue;
    for (size_t k = 0; k < pairs; ++k)
        if (r > exclusions[2 * k]) r += exclusions[2 * k + 1] - exclusions[2 * k];
    return r;
}

float ComTool::GetRandomValue(float startValue, float endValue, std::initializer_list<float> exclusions) {
    return GetRandomValue(startValue, endValue, std::span<const float>(exclusions.begin(), exclusions.size()));
}

glm::vec3 ComTool::GetNodeInBox(int32_t index, int32_t allLie, int32_t allLine, float width, float length,
                                float height) {
    if (allLie < 1 || allLine < 1) {
        host::Log::Error("GetNodeInBox: box of " + std::to_string(allLie) + " x " + std::to_string(allLine) +
                         " has no cells");
        return glm::vec3(0.0f);
    }
    const int64_t perLayer = static_cast<int64_t>(allLie) * allLine;
    const int64_t i = index % perLayer;
    const int64_t layer = index / perLayer;
    return glm::vec3(static_cast<float>(i % allLie) * width, static_cast<float>(layer) * height,
                     static_cast<float>(i / allLie) * length);
}
