// MutualData: one object of the set shown.
#include "game/data/MutualData.h"

#include "host/core/GameObject.h"

// Switches a set of scene objects on and off; HideAll and ShowObj skip null entries, while
// SetAllAction passes them on, so its action must cope with null.
MutualData* MutualData::Create(std::vector<host::GameObject*> mutuals) {
    MutualData* m = GameFrame::ReferencePool::Acquire<MutualData>();
    m->Mutuals = std::move(mutuals);
    return m;
}

void MutualData::HideAll() {
    for (host::GameObject* obj : Mutuals)
        if (obj) obj->SetActive(false);
}

void MutualData::ShowObj(host::GameObject* showNode) {
    for (host::GameObject* obj : Mutuals)
        if (obj && obj != showNode) obj->SetActive(false);
    // showNode may lie outside the set; null hides everything.
    if (showNode) showNode->SetActive(true);
}

void MutualData::SetAllAction(const std::function<void(host::GameObject*)>& action) {
    if (!action) return;
    for (host::GameObject* obj : Mutuals) action(obj);
}
