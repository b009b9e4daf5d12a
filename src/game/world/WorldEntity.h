// WorldEntity: one world in the scene — the pit, the plots, the characters and the visitors.
//
// The main procedure shows two: the current world at the origin (live) and
// the next one at NextWorldPosX as scenery (its plots hidden, nothing else
// set up). The current world lays out the visible bricks of its pit from
// the saved brick state (PotHoleInfo), attaches a view to each of its ten
// plots, shows a character for every item the player owns, adds the world
// follower on its FollowNode and reacts to the world's events: a new item or
// a merge (characters), a touch (IsTouch), a brick broken and a layer
// cleared (the pit), a building finished (the walkable area is scanned
// again) and a new top level reached (the new-floor offer). Once play has
// started (StartInit) it spawns up to ten walking visitors, one a second
// at most, after the first building is finished.
//
// Ownership: the entity manager owns the entity; the entity owns its
// WorldData, its visitor timer and its child views (plots, follower) until
// it hides. WorldInfo is the current world's record, not owned.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/components/entity/EntityBindBehaviour.h"
#include "game/world/CharacterState.h"
#include "game/world/WorldBind.h"
#include "game/world/WorldData.h"

namespace Compound {
class WorldInfo;
}
namespace GameFrame {
class GameEventArgs;
}
class BrickEntity;
class BuildEntityChildView;
class CharacterEntity;
class MaterialData;
class TimeKeepData;
class WorldFollowChildView;

class WorldEntity final : public GameFrame::EntiyLogicBindBehaviour<WorldBind> {
public:
    // Visitors walking at once, at most.
    static constexpr int32_t MaxHumanCount = 10;
    // Seconds between two characters created together.
    static constexpr float CreateInterval = 0.2f;

    WorldData* Data = nullptr;
    Compound::WorldInfo* WorldInfo = nullptr;
    WorldFollowChildView* moveChildEntity = nullptr;
    bool m_IsTouch = false;
    bool IsBuilding = false;
    glm::vec3 initPos{0.0f};
    float nextMoveTime = 0.0f;
    glm::vec3 InitLocalFollowPos{0.0f};
    TimeKeepData* createHumanTime = nullptr;

    // The shown world entity of the current world; nullptr when there is none.
    static WorldEntity* Current();

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, void* userData) override;

    // Play begins: starts the visitor timer.
    void StartInit();
    void ClearTime();
    // True while characters should head into the pit, false while they should build.
    bool IsTouch();
    BuildEntityChildView* GetCurrentBuildEntityChildView() const;
    // Shows one character; its start is staggered after the characters created before it.
    CharacterEntity* CreateCharacterInfo(int32_t itemID, CharacterState state, CharacterState followState,
                                         std::vector<MaterialData*> taskMaterialList = {});
    // Lays out the pit for the current layer.
    void PotHoleInfo();
    // Scans the walkable area again, a step a frame.
    void RefreshPath();

    // The follower's state (GoBuild2 before it exists).
    CharacterState FollowState() const;
    bool IsCurrentWorld() const;

private:
    void InitBuildInfo();
    void InitCharacterInfo();
    void InitFollowInfo();
    void ShowLayerBricks(int32_t layer, int32_t group);
    BrickEntity* ShowBrick(int32_t group, glm::vec3 pos, glm::vec3 size, int32_t holeZIndex,
                           BrickData::BrickType type, Compound::BrickInfo* info);
    BrickEntity* FindBlock(BrickData::BrickType type, int32_t holeZIndex) const;
    void UpdateVisitors();

    void OnCreateBall(void* sender, GameFrame::GameEventArgs& e);
    void OnCompoundBall(void* sender, GameFrame::GameEventArgs& e);
    void OnTouch(void* sender, GameFrame::GameEventArgs& e);
    void OnDestroyBrick(void* sender, GameFrame::GameEventArgs& e);
    void OnCheckAllBrick(void* sender, GameFrame::GameEventArgs& e);
    void OnBuildSuccess(void* sender, GameFrame::GameEventArgs& e);
    void OnMaxCompoundChanged(const int32_t& maxCompoundID);

    int32_t m_NewTopLevel = 0;  // the new-floor offer's user data
    uint64_t m_RefreshRoutine = 0;
};
