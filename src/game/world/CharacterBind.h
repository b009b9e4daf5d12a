// CharacterBind: the binding of a character model (Character_1 … Character_10).
//
// On the model: ShowEffect (the spawn and merge flash), Box (the shaft box
// shown while riding the shaft), MaterialParent (carried pieces hang under
// it), MaterialPoint (the carry slots, bottom to top), DigEffect (played on
// every strike), WalkObjs (shown only while walking) and DiggingDistance
// (how far from its brick the character stops to dig). Owned by its
// GameObject. Main thread only.
#pragma once

#include "framework/components/ui/UIBindView.h"

namespace host {
class FieldTable;
class ParticleSystem;
class Transform;
}  // namespace host
class RandomPointComponent;
class ShowEffectComponent;

class CharacterBind final : public GameFrame::UIBindView {
public:
    ShowEffectComponent* ShowEffect = nullptr;
    host::GameObject* Box = nullptr;
    host::Transform* MaterialParent = nullptr;
    RandomPointComponent* MaterialPoint = nullptr;
    host::ParticleSystem* DigEffect = nullptr;
    float DiggingDistance = 1.2f;
    host::GameObject* WalkObjs = nullptr;

    static const host::FieldTable& Fields();

protected:
    void BindWidgets() override;
};
