// RandomPointComponent: an ordered set of points given by an object's children.
//
// Used wherever content names a handful of places (the way point to the
// building plots, the visitors' spawn areas, a brick's crack stages and ore
// looks). With InCludeSelf the object itself is item 0 and the children
// follow; with IsLoop a child index past the end wraps around, otherwise it
// yields nullptr. RandomNode draws through the game's one random generator.
// The children are read at every call, so points added or removed later
// count. Owned by its GameObject. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "host/core/Component.h"

namespace host {
class FieldTable;
class Transform;
}  // namespace host

class RandomPointComponent final : public host::Component {
public:
    bool InCludeSelf = true;
    bool IsLoop = true;

    int32_t Count() const;
    // Item i (0 <= i); nullptr when i is negative, or past the children without IsLoop.
    host::Transform* Item(int32_t index) const;
    host::Transform* operator[](int32_t index) const { return Item(index); }
    // The item at a uniform index in [0, Count); nullptr when there is none.
    host::Transform* RandomNode() const;

    static const host::FieldTable& Fields();
};
