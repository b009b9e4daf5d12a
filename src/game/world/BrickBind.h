// BrickBind: the binding of a brick prefab (Brick_{look}_{group}).
//
// On the prefab's root: original (the intact look, whose mesh renderer gives
// the material that dug pieces carry), cracked (one child per crack stage,
// in order of growing damage), Shadow (shown on the big blocks only), ore
// (one child per gold-ore look) and GoldEffect (played on a hit of a gold
// brick). The brick entity shows and hides all of them. Owned by its
// GameObject. Main thread only.
#pragma once

#include "framework/components/ui/UIBindView.h"

namespace host {
class Transform;
}
class RandomPointComponent;
class ShowEffectComponent;

class BrickBind final : public GameFrame::UIBindView {
public:
    host::Transform* original = nullptr;
    RandomPointComponent* cracked = nullptr;
    host::GameObject* Shadow = nullptr;
    RandomPointComponent* ore = nullptr;
    ShowEffectComponent* GoldEffect = nullptr;

protected:
    void BindWidgets() override;
};
