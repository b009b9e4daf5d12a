// ComTool: random numbers with exclusions, grid placement and grey sprites.
#include "framework/components/utility/ComTool.h"

#include <algorithm>
#include <limits>

#include "host/core/Random.h"

namespace {

// `sorted` must be ascending. Draws from a range shortened by the number of
// exclusions, then steps over each excluded value at or below the draw.
int32_t DrawSkipping(int32_t startValue, int32_t endValue, std::span<const int32_t> sorted) {
    // Worked in 64 bits so neither the subtraction nor the + 1 can overflow. For 1 to 5 without
    // {2, 4}, top is 3 and the draw is 1, 2 or 3; the cap keeps the bound castable to int32_t.
    const int64_t top = static_cast<int64_t>(endValue) - static_cast<int64_t>(sorted.size());
    const int64_t maxExclusive = std::min<int64_t>(top + 1, std::numeric_limits<int32_t>::max());
    int64_t r = host::Random::Range(startValue, static_cast<int32_t>(maxExclusive));
    // Continuing that example, 1 stays 1, 2 becomes 3 and 3 becomes 5. Ascending order is
    // essential because one step can land on the next exclusion: with {4, 2}, a draw of 3 would
    // end on the excluded 4.
    for (int32_t e : sorted)
        if (r >= e) r += 1;
    return static_cast<int32_t>(
        std::clamp<int64_t>(r, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t ComTool::GetRandomValue(int32_t startValue, int32_t endValue, std::vector<int32_t>& exclusions) {
    std::sort(exclusions.begin(), exclusions.end());
    return DrawSkipping(startValue, endValue, exclusions);
}

int32_t ComTool::GetRandomValue(int32_t startValue, int32_t endValue, std::span<const int32_t> exclusions) {
    // The span is read-only, so sorting needs a copy.
    std::vector<int32_t> sorted(exclusions.begin(), exclusions.end());
    std::sort(sorted.begin(), sorted.end());
    return DrawSkipping(startValue, endValue, sorted);
}

int32_t ComTool::GetRandomValue(int32_t startValue, int32_t endValue,
                                std::initializer_list<int32_t> exclusions) {
    // The explicit span selects the span overload; passing the list itself would call this
    // function again. The span views the list's own storage, which outlives the call.
    return GetRandomValue(startValue, endValue,
                          std::span<const int32_t>(exclusions.begin(), exclusions.size()));
}

// Draws from the range with the excluded widths cut out, then adds each width back once the value
// passes that interval's start. For 0 to 10 without (2, 4) and (6, 7), the draw covers 0 to 7: 1
// stays 1, 3 becomes 5, and 5 becomes 7, then 8. Whole widths are subtracted, so the intervals
// must lie inside the range.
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
    return GetRandomValue(startValue, endValue,
                          std::span<const float>(exclusions.begin(), exclusions.size()));
}

glm::vec3 ComTool::GetNodeInBox(int32_t index, int32_t allLie, int32_t allLine, float width, float length,
                                float height) {
    if (allLie < 1 || allLine < 1) {
        host::Log::Error("GetNodeInBox: box of " + std::to_string(allLie) + " x " + std::to_string(allLine) +
                         " has no cells");
        return glm::vec3(0.0f);
    }
    // The product is taken in 64 bits so a large box can't overflow. With 3 cells per row and 2
    // rows, perLayer is 6; index 10 gives i = 4 on layer 1, hence x = 1 * width, y = 1 * height, z
    // = 1 * length.
    const int64_t perLayer = static_cast<int64_t>(allLie) * allLine;
    const int64_t i = index % perLayer;
    const int64_t layer = index / perLayer;
    return glm::vec3(static_cast<float>(i % allLie) * width, static_cast<float>(layer) * height,
                     static_cast<float>(i / allLie) * length);
}

std::shared_ptr<const host::ui::Sprite> ComTool::GrayScale(
    const std::shared_ptr<const host::ui::Sprite>& sprite) {
    if (!sprite || !sprite->texture) {
        host::Log::Error(std::string("GrayScale: ") + (sprite ? "sprite '" + sprite->name + "' has no texture"
                                                              : std::string("no sprite given")));
        return nullptr;
    }
    const host::ui::Texture& source = *sprite->texture;
    const std::vector<uint8_t>& pixels = source.pixels();
    // Four bytes per pixel. Negative dimensions are raised to 0 first, since casting them to
    // size_t would give a huge count.
    const size_t expected = static_cast<size_t>(std::max(source.width(), 0)) *
                            static_cast<size_t>(std::max(source.height(), 0)) * 4;
    // The exact size match is what keeps grey[p + 2] in bounds in the loop below.
    if (expected == 0 || pixels.size() != expected) {
        host::Log::Error("GrayScale: the pixels of sprite '" + sprite->name + "' can not be read");
        return nullptr;
    }
    std::vector<uint8_t> grey(pixels);
    for (size_t p = 0; p < grey.size(); p += 4) {
        // The sum is formed as unsigned, because three bytes can reach 765. For example (200, 100,
        // 0) gives 100.
        const auto mean = static_cast<uint8_t>((unsigned(grey[p]) + grey[p + 1] + grey[p + 2]) / 3);
        grey[p] = grey[p + 1] = grey[p + 2] = mean;
    }
    auto copy = std::make_shared<host::ui::Sprite>();
    copy->name = sprite->name;
    // The new texture takes over the grey buffer and gets a suffixed name, while the sprite keeps
    // the source's name.
    copy->texture = host::ui::Texture::FromPixels(source.name() + " (grey)", source.width(), source.height(),
                                                  std::move(grey));
    copy->rect = sprite->rect;
    copy->pivot = sprite->pivot;
    return copy;
}
