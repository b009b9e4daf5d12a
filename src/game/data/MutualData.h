// MutualData: keeps at most one of a set of scene objects shown.
//
// Pooled; the objects belong to the scene, the set only points at them and
// must be released before they are destroyed. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/ReferencePool.h"

namespace host {
class GameObject;
}

class MutualData final : public GameFrame::IReference {
public:
    std::vector<host::GameObject*> Mutuals;

    static MutualData* Create(std::vector<host::GameObject*> mutuals);
    void HideAll();
    // Shows showNode and hides every other object of the set.
    void ShowObj(host::GameObject* showNode);
    // Calls action with each object, in order.
    void SetAllAction(const std::function<void(host::GameObject*)>& action);

    void Clear() override { Mutuals.clear(); }
};
