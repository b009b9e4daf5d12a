// WorldFollowChildView: the follower's legs.
#include "game/world/WorldFollowChildView.h"

#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"
#include "game/data/Tuning.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/RandomPointComponent.h"
#include "game/world/BuildEntityChildView.h"
#include "game/world/WorldEntity.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"

// Runs the follower as a small state machine: State names the current leg, pathIndex is its place
// in CharacterPaths::PathStates, and PathStep moves the two together. Each update asks LegTarget
// for the end of the leg again and hands it to the base class through SetDestination, whose
// arrival callback takes the next step. A flip of the world's touch flag also takes a step, and a
// finished world switches State to BuildAllEnd, where OnUpdate just keeps setting the final spot
// as destination. The world pointers set in OnShow feed all of this until Clear drops them.
GAMEFRAME_REGISTER_TYPE(WorldFollowChildView, "WorldFollowChildView", LineMoveEntityChildView);

bool WorldFollowChildView::IsTouch() const {
    return worldEntity && worldEntity->IsTouch();
}

// The world pointers must be set before CheckBuildAllEnd and the building lookup, which read them.
// The follower is teleported to the spot its starting state heads for, so it doesn't walk in from
// wherever it was; if that spot is missing, no teleport happens.
void WorldFollowChildView::OnShow(void* userData) {
    LineMoveEntityChildView::OnShow(userData);
    worldEntity = static_cast<WorldEntity*>(userData);
    worldInfo = worldEntity ? worldEntity->WorldInfo : nullptr;
    State = CharacterState::GoBuild2;
    pathIndex = 0;
    // Done before the early return, so State is right even when there is no Root or bind to place.
    CheckBuildAllEnd();
    if (!Root || !worldEntity || !worldEntity->BindView) return;
    WorldBind* bind = worldEntity->BindView;
    if (State == CharacterState::BuildAllEnd) {
        if (bind->BuildAllEndSpawn) Teleport(bind->BuildAllEndSpawn->position());
    } else if (BuildEntityChildView* build = worldEntity->GetCurrentBuildEntityChildView();
               build && build->Root) {
        Teleport(build->Root->transform().position());
    }
}

void WorldFollowChildView::CheckBuildAllEnd() {
    if (worldInfo && worldInfo->IsBuildAllEnd()) State = CharacterState::BuildAllEnd;
}

// The direction comes from the touch flag at the moment of the step, not from lastIsTouch.
void WorldFollowChildView::PathStep() {
    pathIndex = CharacterPaths::Step(pathIndex, IsTouch(), true);
    State = CharacterPaths::PathStates[pathIndex];
}

void WorldFollowChildView::ArrivePos() {
    PathStep();
}

// On false, target is unchanged but speed and arrive may already be written, so the caller must
// use none of them.
bool WorldFollowChildView::LegTarget(glm::vec3& target, float& speed, bool& arrive) const {
    if (!worldEntity || !worldEntity->BindView || !worldInfo) return false;
    WorldBind* bind = worldEntity->BindView;
    const Lauch& tuning = Tuning();
    // Height of the current dig layer, downward from zero: a BrickHeight of 0.5 and a HoleZIndex
    // of 4 give -2.
    const float depth = -tuning.BrickHeight * static_cast<float>(worldInfo->HoleZIndex->Value());
    speed = worldInfo->GetBuildCharacterSpeed();
    arrive = true;
    switch (State) {
        case CharacterState::GoBuild2: {
            BuildEntityChildView* build = worldEntity->GetCurrentBuildEntityChildView();
            if (!build || !build->Root) return false;
            target = build->Root->transform().position();
            return true;
        }
        case CharacterState::GoBuild1: {
            host::Transform* point = bind->GoBuildPath ? bind->GoBuildPath->Item(0) : nullptr;
            if (!point) return false;
            target = point->position();
            return true;
        }
        case CharacterState::GoInit:
            if (!bind->CharacterSpawn) return false;
            target = bind->CharacterSpawn->position();
            return true;
        case CharacterState::GoFloor:
            if (!bind->Hole) return false;
            target = bind->Hole->position();
            return true;
        // Keeps the x and z of the GoFloor target and changes only the height, so coming from
        // GoFloor this leg is vertical.
        case CharacterState::TakeFloor:
            if (!bind->Hole) return false;
            target = glm::vec3(bind->Hole->position().x, depth, bind->Hole->position().z);
            return true;
        case CharacterState::FindBrick:
            target = glm::vec3(worldEntity->InitLocalFollowPos.x, depth, worldEntity->InitLocalFollowPos.z);
            speed = worldInfo->GetDigCharacterSpeed();
            // No arrival step here: the follower stays on this leg until the touch flag flips or
            // the world is finished.
            arrive = false;
            return true;
        default:
            return false;
    }
}

void WorldFollowChildView::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    LineMoveEntityChildView::OnUpdate(elapseSeconds, realElapseSeconds);
    const int32_t state = static_cast<int32_t>(State);
    if (State == CharacterState::Idle) {
        // Idle is not a leg of the walk, so the index is put on GoInit and one step is taken from
        // there at once.
        pathIndex = CharacterPaths::IndexOf(CharacterState::GoInit);
        PathStep();
        // Without this, the next update could see a flip that PathStep has already used and step
        // twice.
        lastIsTouch = IsTouch();
        return;
    }
    // Relies on the enum order: each walking state must lie between GoBuild2 and FindBrick, or it
    // falls through to the warning below.
    if (state >= static_cast<int32_t>(CharacterState::GoBuild2) &&
        state <= static_cast<int32_t>(CharacterState::FindBrick)) {
        CheckBuildAllEnd();
        if (State == CharacterState::BuildAllEnd) return;
        const bool touch = IsTouch();
        if (touch != lastIsTouch) {
            // The new leg gets its destination on the next update, when the flag matches
            // lastIsTouch again.
            PathStep();
            lastIsTouch = touch;
            return;
        }
        lastIsTouch = touch;
        glm::vec3 target(0.0f);
        float speed = 0.0f;
        bool arrive = true;
        if (!LegTarget(target, speed, arrive)) return;
        if (arrive)
            SetDestination(
                target, speed, [this] { ArrivePos(); }, 0.0f);
        else
            SetDestination(target, speed, nullptr, 0.0f);
        return;
    }
    if (State == CharacterState::BuildAllEnd) {
        if (worldEntity && worldEntity->BindView && worldEntity->BindView->BuildAllEndSpawn && worldInfo)
            SetDestination(worldEntity->BindView->BuildAllEndSpawn->position(),
                           worldInfo->GetBuildCharacterSpeed(), nullptr, 0.0f);
        return;
    }
    GameFrame::Log::Warning("State:{0} is not deal", State);
}

void WorldFollowChildView::Clear() {
    worldEntity = nullptr;
    worldInfo = nullptr;
    State = CharacterState::GoBuild2;
    pathIndex = 0;
    lastIsTouch = false;
    LineMoveEntityChildView::Clear();
}
