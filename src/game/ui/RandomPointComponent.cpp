// RandomPointComponent: items by index and at random.
#include "game/ui/RandomPointComponent.h"

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Transform.h"

// Treats an object's children, optionally led by the object itself, as an indexed list. RandomNode
// draws an index below Count and resolves it through Item, so both methods must agree on whether
// the object counts.
const host::FieldTable& RandomPointComponent::Fields() {
    static const host::FieldTable table{
        host::Field("InCludeSelf", &RandomPointComponent::InCludeSelf),
        host::Field("IsLoop", &RandomPointComponent::IsLoop),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(RandomPointComponent, "RandomPointComponent");

int32_t RandomPointComponent::Count() const {
    const auto children = static_cast<int32_t>(transform()->childCount());
    return InCludeSelf ? children + 1 : children;
}

host::Transform* RandomPointComponent::Item(int32_t index) const {
    if (index < 0) return nullptr;
    host::Transform* self = transform();
    const auto children = static_cast<int32_t>(self->childCount());
    if (InCludeSelf) {
        // Without children the object answers for every index from 0 up, even when IsLoop is off.
        if (index == 0 || children == 0) return self;
        --index;
    }
    if (children == 0) return nullptr;
    if (index >= children) {
        if (!IsLoop) return nullptr;
        // Wrapping covers the children only and skips the object. With InCludeSelf and three
        // children, index 5 becomes 4 after the shift and then 1, the second child.
        index %= children;
    }
    return self->GetChild(static_cast<size_t>(index));
}

host::Transform* RandomPointComponent::RandomNode() const {
    const int32_t count = Count();
    if (count <= 0) return nullptr;
    return Item(host::Random::Range(0, count));
}
