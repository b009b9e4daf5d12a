// CanvasGroup: the walk up the hierarchy that combines groups.
#include "host/ui/CanvasGroup.h"

#include <algorithm>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"

namespace host::ui {

namespace {
// Calls f for every enabled group from `object` upwards until one ignores its
// parents; f returns false to stop early.
template <class F>
void ForEachGroup(const GameObject* object, F&& f) {
    for (const GameObject* o = object; o; o = o->parent()) {
        bool stop = false;
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || g->IsDestroyed() || !g->enabled()) continue;
            if (!f(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    m_alpha = std::clamp(a, 0.0f, 1.0f);
}

float CanvasGroup::GroupAlpha(const GameObject* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.m_alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

const FieldTable& CanvasGroup::Fields() {
    static const FieldTable table{
        Field("alpha", &CanvasGroup::m_alpha).Within(0.0f, 1.0f),
        Field("interactable", &CanvasGroup::interactable),
        Field("blocksRaycasts", &CanvasGroup::blocksRaycasts),
        Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup");

}  // namespace host::ui
