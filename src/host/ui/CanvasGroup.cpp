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

std::unique_ptr<Component> CanvasGroup::Clone() const {
    auto c = std::make_unique<CanvasGroup>();
    c->m_alpha = m_alpha;
    c->interactable = interactable;
    c->blocksRaycasts = blocksRaycasts;
    c->ignoreParentGroups = ignoreParentGroups;
    c->SetEnabled(enabled());
    return c;
}

void CanvasGroup::LoadFields(CanvasGroup& c, FieldReader& r) {
    float a = 1.0f;
    if (r.Read("alpha", a)) {
        if (a >= 0 && a <= 1)
            c.m_alpha = a;
        else
            r.Fail("alpha", "must be within 0..1");
    }
    r.Read("interactable", c.interactable);
    r.Read("blocksRaycasts", c.blocksRaycasts);
    r.Read("ignoreParentGroups", c.ignoreParentGroups);
}

MERGEDIG_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup", &CanvasGroup::LoadFields);

}  // namespace host::ui
