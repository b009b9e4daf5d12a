// CharacterEntity: one item (a character of level 1..10) of the current world.
//
// Shown by the world entity with a CharacterData. A character walks the legs
// of the way between the building under construction and the pit floor
// (CharacterPaths::PathStates), one leg toward the pit while the player
// holds the world (WorldEntity::IsTouch) and one back toward the building
// otherwise. Down in the pit it picks a brick (free bricks first, then the
// nearest), walks to it and strikes it on every "work" event of its dig
// animation: a gold brick pays gold at once, the others free material
// pieces, as many as fit in the world's capacity, which it carries on its
// carry slots. Back at the building it throws them onto the building one
// by one; every piece that lands raises the building's count and pays the
// gold it was worth. Without material it waits at its slot around the plot.
//
// Each frame: the base update (the mover), the animation parameters, the
// movement of the current state, then the state logic; after all updates the
// shaft box (shown while riding the shaft) turns with the shaft.
//
// On a merge the world takes its pieces (SetBeCompound), lets it jump onto
// the merged character (ShowBeCompoundEffect), which starts hidden
// (Compounding) and takes the pieces over in its own slots.
//
// CharacterData is the pooled show parameter; the entity owns it, its
// timers, its mover and the pieces it carries until it hides. The world,
// brick and building pointers are not owned. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "framework/components/anim/AnimationEvent.h"
#include "framework/components/entity/EntityLogic.h"
#include "framework/core/ReferencePool.h"
#include "game/world/CharacterState.h"

namespace Compound {
class BrickInfo;
class BuildInfo;
class WorldInfo;
}  // namespace Compound
namespace host {
class Animator;
class Material;
class Transform;
}  // namespace host
class BrickEntity;
class BuildEntityChildView;
class CharacterBind;
class LineMoveEntityChildView;
class MaterialData;
class MaterialEntity;
class TimeKeepData;
class WorldEntity;

class CharacterData final : public GameFrame::IReference {
public:
    host::Transform* SpawnPoint = nullptr;
    int32_t ItemID = -1;
    float MoveTime = 0.0f;
    CharacterState InitState = CharacterState::Idle;
    CharacterState FollowState = CharacterState::Idle;
    // Materials handed over by merged characters (owned until the character takes them).
    std::vector<MaterialData*> TaskMaterialList;

    static CharacterData* Create(int32_t itemID, host::Transform* spawnPoint, CharacterState state,
                                 float moveTime, CharacterState followState,
                                 std::vector<MaterialData*> taskMaterialList);
    void Clear() override;
};

class CharacterEntity : public GameFrame::EntityLogic, public GameFrame::IAnimationInter {
public:
    static constexpr const std::array<CharacterState, 6>& PathStates = CharacterPaths::PathStates;
    static constexpr const std::array<CharacterState, 2>& BuildSpawnStates = CharacterPaths::BuildSpawnStates;

    host::Animator* m_Animator = nullptr;
    CharacterBind* BindView = nullptr;  // none on a model without a binding
    CharacterData* Data = nullptr;
    CharacterState State = CharacterState::Idle;
    int32_t pathIndex = 0;
    WorldEntity* worldEntity = nullptr;
    BrickEntity* brickEntity = nullptr;
    Compound::BrickInfo* brickInfo = nullptr;
    Compound::WorldInfo* worldInfo = nullptr;
    TimeKeepData* timeKeepData = nullptr;
    TimeKeepData* outMaterialTimeData = nullptr;
    bool lastIsTouch = false;
    double buildGetGold = 0.0;
    float everyAddMaterialTime = 0.0f;
    LineMoveEntityChildView* moveChildEntity = nullptr;

    // Ticked by the entity manager; of the scene's phases only the late step (the shaft box).
    CharacterEntity() { SetWantsUpdate(false); }

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, void* userData) override;
    void LateUpdate() override;

    int32_t ItemID() const { return Data ? Data->ItemID : -1; }
    // "work" on the dig animation: one strike at the target brick.
    void OnModelAnimationEvent(host::Animator* animation, std::string_view arg) override;
    void AttackOnce();
    // Taken into a merge: the character stops what it does and hands over the
    // data of its pieces, top first (new records the caller owns; the pieces
    // themselves ride along until the character hides).
    std::vector<MaterialData*> SetBeCompound();
    // Jumps onto the merged character and hides on landing.
    void ShowBeCompoundEffect(const glm::vec3& endPos);
    // Pays gold (buffed by "Boost") and shows it rising from position.
    void ShowGoldEffect(double gold, const glm::vec3& position);
    // The pieces it carries, bottom to top.
    const std::vector<MaterialEntity*>& Materials() const { return materialEntities; }

    // Seconds between two throws for a load of pieces: 0.02, less for big loads.
    static float ThrowInterval(int32_t pieces);

    // Arrival callbacks of the mover.
    void ArrivePathPos();
    void ArriveGoBrick();
    void ArriveGoBuild2();

private:
    bool IsTouch() const;
    BuildEntityChildView* CurrentBuild() const;
    bool BuildNeedsMaterial() const;
    void PathStep(bool clamp);
    void UpdateAnimation();
    void UpdateMovement(float elapseSeconds);
    void MoveByState(float elapseSeconds);
    void UpdateLogic();
    void FindBrick();
    void Delivery();
    void ThrowPiece();
    void LandPiece(Compound::BuildInfo* build, Compound::WorldInfo* world, int32_t thrower);
    void AttackBrick();
    void AllBuilt();
    bool TargetGone() const;
    void DropBrick();
    void LeaveBuild();
    void SetWalkObjs(bool shown);
    void ShowBox(bool shown);
    // Faces the shaft and moves straight toward target; true once it stands there.
    bool RideShaft(const glm::vec3& target, float speed, float elapseSeconds);
    void TurnToward(const glm::quat& target, float elapseSeconds);
    void PushPiece(std::shared_ptr<host::Material> material, double gold, const glm::vec3& spawnPos);
    void ReleaseTimer(TimeKeepData*& timer);
    void HideMaterials();
    static bool RunOut(TimeKeepData* timer);

    // The carried pieces (shown entities of the material group), bottom to top.
    std::vector<MaterialEntity*> materialEntities;
    bool m_BoxShown = false;
    // Time lost only to the order of a frame (the next leg decided after the
    // frame's movement) goes to the mover's next step, so long frames walk as
    // far as short ones: the rest of the frame after the strike that broke
    // the brick (and that frame), and whether this frame's movement found the
    // character still looking for a brick.
    float m_breakStepLeft = 0.0f;
    int64_t m_breakFrame = -1;
    bool m_movedInFindBrick = false;
    void CreditBrickChoice();
};
