// WorldFollowChildView: the world follower, an invisible leader on the
// world's camera follow node.
//
// It walks the characters' legs (CharacterPaths::PathStates) in a straight
// line: toward the pit while the player touches the world (IsTouch), back
// toward the building otherwise, so the follow camera shows where the crowd
// is, and its State tells newly created characters where to start. On a leg
// change of IsTouch it only turns round (one path step); otherwise it steps
// toward the leg's target and takes the next leg on arrival. Once every
// building of the world is finished it heads for BuildAllEndSpawn and stays.
// Shown with the WorldEntity as user data (the world entity adds it on its
// FollowNode); Clear drops the world. Pooled (a child view). Main thread only.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "game/world/CharacterState.h"
#include "game/world/LineMoveEntityChildView.h"

namespace Compound {
class WorldInfo;
}
class WorldEntity;

class WorldFollowChildView : public LineMoveEntityChildView {
public:
    CharacterState State = CharacterState::GoBuild2;
    int32_t pathIndex = 0;
    WorldEntity* worldEntity = nullptr;
    Compound::WorldInfo* worldInfo = nullptr;
    bool lastIsTouch = false;

    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // The end of a leg: one path step.
    void ArrivePos();
    // State becomes BuildAllEnd once every building of the world is finished.
    void CheckBuildAllEnd();
    void Clear() override;

private:
    void PathStep();
    bool IsTouch() const;
    // The target of the current leg; false when it cannot be found.
    bool LegTarget(glm::vec3& target, float& speed, bool& arrive) const;
};
