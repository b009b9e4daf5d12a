// CanvasGroup: the walk up the hierarchy that combines groups.
#include "host/ui/CanvasGroup.h"

#include <algorithm>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"

namespace host::ui {

namespace {
// Bumps when a group joins or leaves an object.
uint64_t g_groupEpoch = 1;
// Holds each attached group in the order it was attached. The pointers are raw, so the destructor
// has to take a group out before its memory goes.
std::vector<const CanvasGroup*>& Live() {
    static std::vector<const CanvasGroup*> live;
    return live;
}

// Calls f for every enabled group from `object` upwards until one ignores its
// parents; f returns false to stop early.
template <class F>
void ForEachGroup(const GameObject* object, F&& f) {
    // Several groups may sit on one object, and all enabled ones are offered to `f` before the
    // walk moves to the parent.
    for (const GameObject* o = object; o; o = o->parent()) {
        bool stop = false;
        for (auto& c : o->components()) {
            auto* g = ComponentCast<const CanvasGroup>(c.get());
            if (!g || g->IsDestroyed() || !g->enabled()) continue;
            if (!f(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        // Acted on only after the whole object was scanned, so a group with ignoreParentGroups
        // does not hide another group beside it, whatever their component order.
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    m_alpha = std::clamp(a, 0.0f, 1.0f);
}

// With 0.5 on a panel and 0.5 on its parent the result is 0.25; with no enabled group it stays 1.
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
        // The same value is the answer and the signal to go on, so the first group that says false
        // ends the walk and nothing above can turn it back to true.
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

CanvasGroup::~CanvasGroup() {
    // Makes every CanvasGroupChain search again before it follows a stored pointer to this group.
    ++g_groupEpoch;
    auto& live = Live();
    // A group that was never attached is not in the list, hence the check before erasing.
    if (auto it = std::find(live.begin(), live.end(), this); it != live.end()) live.erase(it);
}

void CanvasGroup::AppendRaycastState(std::vector<uint8_t>& out) {
    // One byte per group in attach order: 1 for in effect, 2 for blocksRaycasts, 4 for
    // ignoreParentGroups. An enabled group with default fields gives 3.
    for (const CanvasGroup* g : Live())
        out.push_back(static_cast<uint8_t>((g->enabled() && !g->IsDestroyed() ? 1 : 0) |
                                           (g->blocksRaycasts ? 2 : 0) | (g->ignoreParentGroups ? 4 : 0)));
}

void CanvasGroup::OnAttached() {
    ++g_groupEpoch;
    Live().push_back(this);
}

template <class F>
void CanvasGroupChain::ForEach(const GameObject* object, F&& f) {
    // The global epoch starts at 1 and the chain's at 0, so the first call searches. Only one
    // object is remembered: a chain shared between two objects would search again at each switch.
    if (object != m_object || m_hierarchyEpoch != GameObject::HierarchyEpoch() ||
        m_groupEpoch != g_groupEpoch) {
        m_object = object;
        m_hierarchyEpoch = GameObject::HierarchyEpoch();
        m_groupEpoch = g_groupEpoch;
        m_groups.clear();
        uint32_t level = 0;
        // Disabled groups are stored as well, because toggling `enabled` does not move
        // g_groupEpoch; the loop below filters them at each call.
        for (const GameObject* o = object; o; o = o->parent(), ++level)
            for (auto& c : o->components())
                if (auto* g = ComponentCast<const CanvasGroup>(c.get())) m_groups.push_back({g, level});
    }
    // As ForEachGroup: enabled groups upwards until one ignores its parents.
    for (size_t i = 0; i < m_groups.size();) {
        const uint32_t level = m_groups[i].level;
        bool stop = false;
        for (; i < m_groups.size() && m_groups[i].level == level; ++i) {
            const CanvasGroup& g = *m_groups[i].group;
            if (g.IsDestroyed() || !g.enabled()) continue;
            if (!f(g)) return;
            stop = stop || g.ignoreParentGroups;
        }
        if (stop) return;
    }
}

float CanvasGroupChain::GroupAlpha(const GameObject* object) {
    float alpha = 1.0f;
    ForEach(object, [&](const CanvasGroup& g) {
        alpha *= g.m_alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroupChain::AllowsInteraction(const GameObject* object) {
    bool ok = true;
    ForEach(object, [&](const CanvasGroup& g) {
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroupChain::AllowsRaycasts(const GameObject* object) {
    bool ok = true;
    ForEach(object, [&](const CanvasGroup& g) {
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
