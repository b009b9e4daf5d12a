// ComTool: small static tools the game leans on everywhere.
//
// Piecewise lookups over threshold tables, random numbers that skip excluded
// values or intervals (through the one seeded host::Random, so runs repeat for
// a seed), the cell positions of a box filled layer by layer, and grey copies
// of sprites (locked items and spent buttons draw their own picture in grey).
// Stateless; the random forms and GrayScale are main-thread only, like
// host::Random and the sprite library.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "host/core/Log.h"
#include "host/ui/Sprite.h"

class ComTool {
public:
    struct Range {
        float start = 0.0f;
        float end = 0.0f;
        float Width() const { return end - start; }
    };

    // `sections` holds n ascending thresholds, `sectionValues` n - 1 values: the
    // first i >= 1 with value < sections[i] yields sectionValues[i - 1]; a value at
    // or above every threshold yields the last value. sections[0] is never
    // compared, so a value below it yields the first value. Mismatched lengths
    // (or no values at all) are logged and yield T{} (0, or none for pointers).
    template <class S, class T, class V>
    static T GetSectionValue(const std::vector<S>& sections, const std::vector<T>& sectionValues, V value) {
        if (sections.size() != sectionValues.size() + 1) {
            host::Log::Error("sections length:" + std::to_string(sections.size()) +
                             " != sectionValues length:" + std::to_string(sectionValues.size()) + "+1");
            return T{};
        }
        if (sectionValues.empty()) {
            host::Log::Error("sectionValues is empty: no value for a single section threshold");
            return T{};
        }
        for (size_t i = 1; i < sections.size(); ++i)
            if (value < sections[i]) return sectionValues[i - 1];
        return sectionValues.back();
    }

    // A uniform integer from startValue to endValue (both included) that is none
    // of the exclusions. Exact only when the exclusions are distinct values inside
    // the range. The list form sorts `exclusions` in place; the others sort a copy.
    static int32_t GetRandomValue(int32_t startValue, int32_t endValue, std::vector<int32_t>& exclusions);
    static int32_t GetRandomValue(int32_t startValue, int32_t endValue, std::span<const int32_t> exclusions);
    static int32_t GetRandomValue(int32_t startValue, int32_t endValue,
                                  std::initializer_list<int32_t> exclusions);

    // A uniform float in [startValue, endValue] outside the excluded intervals,
    // given as consecutive pairs (e0, e1), (e2, e3), ... in ascending,
    // non-overlapping order; a trailing odd element is ignored.
    static float GetRandomValue(float startValue, float endValue, std::span<const float> exclusions);
    static float GetRandomValue(float startValue, float endValue, std::initializer_list<float> exclusions);

    // The local position of the index-th cell of a box filled row by row, then
    // layer by layer (allLie cells per row, allLine rows per layer). y grows with
    // the layer; callers that stack downwards negate or offset it. A box without
    // cells (allLie or allLine below 1) is logged and yields the origin.
    static glm::vec3 GetNodeInBox(int32_t index, int32_t allLie, int32_t allLine, float width, float length,
                                  float height);

    // A new sprite over a copy of the sprite's texture in which red, green and
    // blue of every pixel become their mean ((r + g + b) / 3, rounded down),
    // alpha unchanged; it keeps the source's rect and pivot (border and pixels
    // per unit are the defaults of a new sprite). The source is not touched.
    // None (logged) for no sprite, no texture or unreadable pixels.
    static std::shared_ptr<const host::ui::Sprite> GrayScale(
        const std::shared_ptr<const host::ui::Sprite>& sprite);
};
