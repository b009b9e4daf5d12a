// CharacterEntity: the way between building and pit, digging and building.
#include "game/world/CharacterEntity.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "framework/components/entity/Entity.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/utility/SceneExtensions.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "game/data/DailyData.h"
#include "game/data/DataBuff.h"
#include "game/data/DataLinks.h"
#include "game/data/GameSound.h"
#include "game/data/TimeKeepData.h"
#include "game/data/Tuning.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/RandomPointComponent.h"
#include "game/world/BrickEntity.h"
#include "game/world/BuildEntityChildView.h"
#include "game/world/CharacterBind.h"
#include "game/world/EffectEntity.h"
#include "game/world/IMoveInterface.h"
#include "game/world/LineMoveEntityChildView.h"
#include "game/world/MaterialData.h"
#include "game/world/MaterialEntity.h"
#include "game/world/ShowUIGetGoldEventArg.h"
#include "game/world/WorldEntity.h"
#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/anim/Tweens.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"
#include "host/render/MeshRenderer.h"
#include "host/services/DeviceServices.h"

// Drives one worker around a loop: walk to the pit, dig bricks, carry the pieces back and throw
// them onto the current building. Each update runs the mover, the animation, movement by State and
// then the logic; arrivals change State through callbacks, and the logic then handles timers,
// touch changes and lost targets. The touch flag decides which way the character goes along the
// path, with pathIndex remembering its place there while State may also be set directly. The
// brick's worker list and the plot's waiting slot both name this character, so it must be taken
// off them before it hides. Carried pieces form a stack whose size picks the next carry slot.
GAMEFRAME_REGISTER_TYPE(CharacterEntity, "CharacterEntity", GameFrame::EntityLogic);

namespace {
using movement::kArriveDistance;
using movement::kTurnFactor;
// A big load is thrown faster: the interval is at most 4 / pieces seconds.
constexpr float kThrowBudget = 4.0f;
// Added per character already at a brick, so that a free brick always wins.
constexpr float kTakenPenalty = 1000000.0f;

// Shares its clock with CharacterData::MoveTime, which is therefore a moment in game time and not
// a duration.
float GameNow() {
    return static_cast<float>(host::Time::GameTime());
}

// Both ends are included and the test goes by the numeric order of CharacterState, so moving or
// inserting enum values changes which states pass.
bool InRange(CharacterState s, CharacterState lo, CharacterState hi) {
    return static_cast<int32_t>(s) >= static_cast<int32_t>(lo) &&
           static_cast<int32_t>(s) <= static_cast<int32_t>(hi);
}
// A thrown piece's flight onto the building.
constexpr float kThrowTime = 0.3f;
}  // namespace

// Clear does not reset InitState, MoveTime and FollowState, so a pooled record relies on being
// overwritten here. The material records in the list now belong to this record until OnShow takes
// them out.
CharacterData* CharacterData::Create(int32_t itemID, host::Transform* spawnPoint, CharacterState state,
                                     float moveTime, CharacterState followState,
                                     std::vector<MaterialData*> taskMaterialList) {
    auto* data = GameFrame::ReferencePool::Acquire<CharacterData>();
    data->ItemID = itemID;
    data->SpawnPoint = spawnPoint;
    data->InitState = state;
    data->MoveTime = moveTime;
    data->FollowState = followState;
    data->TaskMaterialList = std::move(taskMaterialList);
    return data;
}

void CharacterData::Clear() {
    ItemID = -1;
    SpawnPoint = nullptr;
    // Only records that no shown character has taken over are still listed here, because OnShow
    // swaps the list out before using it.
    for (MaterialData* m : TaskMaterialList) GameFrame::ReferencePool::Release(m);
    TaskMaterialList.clear();
}

void CharacterEntity::OnInit(void* userData) {
    EntityLogic::OnInit(userData);
    BindView = gameObject()->GetComponentInChildren<CharacterBind>(true);
    if (BindView)
        BindView->Resolve();
    else
        GameFrame::Log::Warning("CharacterBind is not found on '{0}'", gameObject()->Path());
    m_Animator = gameObject()->GetComponentInChildren<host::Animator>(true);
    if (m_Animator) {
        host::GameObject* owner = m_Animator->gameObject();
        // The Animator may sit on a child object, so the relay is placed beside it and passes its
        // events to this entity; the dig strikes arrive that way. An existing relay is reused, so
        // a strike is not delivered twice.
        auto* relay = owner->GetComponent<GameFrame::AnimationEvent>();
        if (!relay) relay = owner->AddComponent<GameFrame::AnimationEvent>();
        relay->SendTarget = this;
    }
}

// ---------------------------------------------------------------- show / hide

void CharacterEntity::OnShow(void* userData) {
    EntityLogic::OnShow(userData);
    Data = static_cast<CharacterData*>(userData);
    worldEntity = WorldEntity::Current();
    // Starts from the present touch, so a finger already down when the character appears does not
    // count as a change.
    lastIsTouch = IsTouch();
    worldInfo = worldEntity ? worldEntity->WorldInfo : nullptr;
    moveChildEntity = GameFrame::EntityChildView::Create<LineMoveEntityChildView>(gameObject());
    // The slots only mark positions for PushPiece, so their own objects are switched off.
    // MaterialParent is spared even if it is listed among them, because the carried pieces hang
    // under it and would disappear too.
    if (BindView && BindView->MaterialPoint)
        for (int32_t i = 0; i < BindView->MaterialPoint->Count(); ++i)
            if (host::Transform* slot = BindView->MaterialPoint->Item(i))
                if (slot != BindView->MaterialParent) slot->gameObject()->SetActive(false);
    m_BoxShown = false;
    if (BindView && BindView->Box) BindView->Box->SetActive(false);
    if (!Data) return;
    host::Transform* self = CachedTransform();
    if (Data->SpawnPoint) self->SetRotation(Data->SpawnPoint->rotation());
    State = Data->InitState;
    BuildEntityChildView* build = CurrentBuild();
    // A character that follows a building state starts on a waiting slot, which GetBuildPos takes
    // for it, instead of at the spawn point. The look target is brought to its own height so that
    // it does not tilt, and a target on the same spot is skipped because it gives no direction.
    if (CharacterPaths::IsBuildSpawnState(Data->FollowState) && build) {
        moveChildEntity->Teleport(build->GetBuildPos(this));
        glm::vec3 look = build->GetLookPos();
        look.y = self->position().y;
        if (glm::length(look - self->position()) > 1e-4f) self->LookAt(look);
    } else if (Data->SpawnPoint) {
        moveChildEntity->Teleport(Data->SpawnPoint->position());
        self->SetRotation(Data->SpawnPoint->rotation());
    }
    // Pieces handed over by merged characters go straight into this one's slots.
    std::vector<MaterialData*> handed;
    // The list is emptied before its records are released below; if Data still held them, its
    // Clear would release them a second time when the character hides.
    handed.swap(Data->TaskMaterialList);
    for (MaterialData* m : handed) {
        PushPiece(m->Material, m->Gold, glm::vec3(0.0f));
        GameFrame::ReferencePool::Release(m);
    }
    if (State == CharacterState::Idle || State == CharacterState::Create) {
        if (worldInfo && worldInfo->IsBuildAllEnd()) {
            State = CharacterState::BuildAllEnd;
        } else {
            if (State == CharacterState::Create && BindView && BindView->ShowEffect)
                BindView->ShowEffect->ShowEffectEntity();
            // Turns the moment into a remaining wait: MoveTime 12.5 at game time 10 gives a timer
            // of 2.5 seconds. If the moment has passed no timer is made, and UpdateLogic goes on
            // without waiting.
            const float wait = Data->MoveTime - GameNow();
            if (wait > 0.0f) timeKeepData = TimeKeepData::Create(wait, true);
        }
    } else if (State == CharacterState::Compounding) {
        // The merged character stays invisible for CompoundTime, the same time the characters
        // being merged take for their jump in ShowBeCompoundEffect.
        SetVisible(false);
        timeKeepData = TimeKeepData::Create(Tuning().CompoundTime, true);
    }
}

void CharacterEntity::OnHide(bool isShutdown, void* userData) {
    host::Tweens::Get().Kill(*CachedTransform());
    DropBrick();
    // The plot is found through worldEntity, so this must come before that pointer is cleared, or
    // the waiting slot would stay taken by a hidden character.
    LeaveBuild();
    if (Data) GameFrame::ReferencePool::Release(Data);
    Data = nullptr;
    worldEntity = nullptr;
    worldInfo = nullptr;
    buildGetGold = 0.0;
    HideMaterials();
    State = CharacterState::Idle;
    ReleaseTimer(timeKeepData);
    ReleaseTimer(outMaterialTimeData);
    m_breakFrame = -1;
    if (moveChildEntity) GameFrame::ReferencePool::Release(moveChildEntity);
    moveChildEntity = nullptr;
    EntityLogic::OnHide(isShutdown, userData);
}

// ---------------------------------------------------------------- per frame

void CharacterEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    if (moveChildEntity) moveChildEntity->OnUpdate(elapseSeconds, realElapseSeconds);
    UpdateAnimation();
    // Movement comes before logic, so a state reached by arriving is handled in the same frame.
    // The reverse costs a frame: a brick chosen by the logic is walked to only in the next update,
    // which CreditBrickChoice makes up for.
    UpdateMovement(elapseSeconds);
    UpdateLogic();
}

// Sets the box's rotation after the character has turned in its update, so the box stays aligned
// with the hole whichever way its rider faces.
void CharacterEntity::LateUpdate() {
    if (!BindView || !BindView->Box || !BindView->Box->activeSelf()) return;
    if (worldEntity && worldEntity->BindView && worldEntity->BindView->Hole)
        BindView->Box->transform().SetRotation(worldEntity->BindView->Hole->rotation());
}

void CharacterEntity::UpdateAnimation() {
    if (!m_Animator) return;
    m_Animator->SetFloat("Speed", moveChildEntity ? moveChildEntity->Speed() : 0.0f);
    m_Animator->SetBool("IsBuild", State == CharacterState::Building);
    m_Animator->SetBool("IsWork", State == CharacterState::Digging);
    const DataBuff* buffs = DataLinks::Find<DataBuff>();
    // A buff ratio of 0.5 plays the clips at 1.5 times their speed. Strikes are events of the dig
    // clip, so this also raises how often the character hits.
    m_Animator->speed = buffs && buffs->CheckActive("Speed") ? 1.0f + buffs->GetBuffRatio("Speed") : 1.0f;
}

void CharacterEntity::UpdateMovement(float elapseSeconds) {
    if (!moveChildEntity) return;
    // The box counts as hidden unless the state's branch asks for it again this frame. The object
    // is switched once, after the branch has run, so it does not flicker while riding.
    m_BoxShown = false;
    // Noted before MoveByState, since an arrival inside it can change State; CreditBrickChoice
    // needs to know whether this frame's movement stood still.
    m_movedInFindBrick = State == CharacterState::FindBrick;
    MoveByState(elapseSeconds);
    if (BindView && BindView->Box && BindView->Box->activeSelf() != m_BoxShown)
        BindView->Box->SetActive(m_BoxShown);
}

void CharacterEntity::MoveByState(float elapseSeconds) {
    const int32_t state = static_cast<int32_t>(State);
    if (state < 0 || state > static_cast<int32_t>(CharacterState::BuildAllEnd)) {
        GameFrame::Log::Warning("State:{0} is not deal", state);
        return;
    }
    WorldBind* bind = worldEntity ? worldEntity->BindView : nullptr;
    BuildEntityChildView* build = CurrentBuild();
    const Lauch& tuning = Tuning();
    const float b = worldInfo ? worldInfo->GetBuildCharacterSpeed() : 0.0f;
    const int32_t holeZ = worldInfo && worldInfo->HoleZIndex ? worldInfo->HoleZIndex->Value() : 0;
    // Only a hole at or below this depth index has a ride. With a threshold of 3, index 2 is
    // passed at once and index 3 is ridden with the box shown.
    const bool deep = static_cast<float>(holeZ) >= tuning.ShowFloorZIndex;
    host::Transform* self = CachedTransform();
    auto stop = [&] {
        moveChildEntity->StopWalk();
        SetWalkObjs(false);
    };
    switch (State) {
        case CharacterState::GoBuild2:
            SetWalkObjs(true);
            if (!build) return;
            // Empty hands go right onto a waiting slot. A loaded character heads for the plot
            // itself and stops at its radius, so it takes no slot and can start throwing on
            // arrival.
            if (materialEntities.empty())
                moveChildEntity->SetDestination(
                    build->GetBuildPos(this), b, [this] { ArriveGoBuild2(); }, 0.0f);
            else
                moveChildEntity->SetDestination(
                    build->GetLookPos(), b, [this] { ArriveGoBuild2(); },
                    build->BindView ? build->BindView->Radius : 0.0f);
            return;
        case CharacterState::GoBuild1:
            SetWalkObjs(true);
            if (bind && bind->GoBuildPath && bind->GoBuildPath->Item(0))
                moveChildEntity->SetDestination(
                    bind->GoBuildPath->Item(0)->position(), b, [this] { ArrivePathPos(); }, 0.0f);
            return;
        case CharacterState::GoInit:
            SetWalkObjs(true);
            if (bind && bind->CharacterSpawn)
                moveChildEntity->SetDestination(
                    bind->CharacterSpawn->position(), b, [this] { ArrivePathPos(); }, 0.0f);
            return;
        case CharacterState::GoFloor: {
            if (!bind || !bind->Hole) return;
            const glm::vec3 target = bind->Hole->position();
            // The same point serves both directions: with the finger down the character walks to
            // the hole, and with it up it rides the shaft to there. TakeFloor mirrors this,
            // walking with the finger up and riding with it down.
            if (IsTouch()) {
                SetWalkObjs(true);
                moveChildEntity->SetDestination(
                    target, b, [this] { ArrivePathPos(); }, 0.0f);
                if (deep) ShowBox(true);
            } else {
                stop();
                if (!deep) {
                    moveChildEntity->Credit(elapseSeconds);  // passed at once: the frame is the next leg's
                    ArrivePathPos();
                } else if (RideShaft(target, b, elapseSeconds)) {
                    ArrivePathPos();
                }
            }
            return;
        }
        case CharacterState::TakeFloor: {
            if (!bind || !bind->Hole) return;
            const glm::vec3 hole = bind->Hole->position();
            // The x and z come from the hole, but the height is counted from world zero: a
            // BrickHeight of 0.5 at depth index 8 puts the shaft's lower end at y = -4.
            const glm::vec3 target(hole.x, -tuning.BrickHeight * static_cast<float>(holeZ), hole.z);
            if (!IsTouch()) {
                moveChildEntity->SetDestination(
                    target, b, [this] { ArrivePathPos(); }, 0.0f);
                SetWalkObjs(true);
            } else {
                stop();
                if (!deep) {
                    moveChildEntity->Credit(elapseSeconds);
                    ArrivePathPos();
                } else if (RideShaft(target, b, elapseSeconds)) {
                    ArrivePathPos();
                }
            }
            return;
        }
        case CharacterState::GoBrick:
            if (!brickEntity) return;
            // The target is given anew each frame from the brick's present position, and uses the
            // digging speed instead of the building speed of the other legs.
            moveChildEntity->SetDestination(
                brickEntity->CachedTransform()->position(),
                worldInfo ? worldInfo->GetDigCharacterSpeed() : 0.0f, [this] { ArriveGoBrick(); },
                BindView ? BindView->DiggingDistance : 1.2f);
            SetWalkObjs(true);
            return;
        case CharacterState::Digging:
            if (brickEntity) {
                glm::vec3 to = brickEntity->CachedTransform()->position() - self->position();
                // Dropping the height keeps the character upright, and the length test below
                // avoids normalizing a zero vector when it stands right at the target.
                to.y = 0.0f;
                if (glm::length(to) > 1e-4f)
                    TurnToward(SceneExtensions::LookRotation(glm::normalize(to)), elapseSeconds);
            }
            stop();
            return;
        case CharacterState::WaitBuild:
            stop();
            if (build) {
                // A character that came here from Building holds no slot, since UpdateLogic gave
                // it back; GetBuildPos takes a new one, and the character is put on it without
                // walking.
                moveChildEntity->Teleport(build->GetBuildPos(this));
                glm::vec3 to = build->GetLookPos() - self->position();
                to.y = 0.0f;
                if (glm::length(to) > 1e-4f)
                    TurnToward(SceneExtensions::LookRotation(glm::normalize(to)), elapseSeconds);
            }
            return;
        default:
            stop();
            return;
    }
}

// Moves the transform directly in a straight line, with the mover already stopped by the caller.
// It returns true once the character stands on the target, and the caller must then step the path.
bool CharacterEntity::RideShaft(const glm::vec3& target, float speed, float elapseSeconds) {
    ShowBox(true);
    host::Transform* self = CachedTransform();
    if (worldEntity && worldEntity->BindView && worldEntity->BindView->Hole) {
        glm::vec3 forward = worldEntity->BindView->Hole->forward();
        forward.y = 0.0f;
        if (glm::length(forward) > 1e-4f)
            TurnToward(SceneExtensions::LookRotation(glm::normalize(forward)), elapseSeconds);
    }
    const glm::vec3 pos = self->position();
    const float left = glm::distance(pos, target);
    if (left <= kArriveDistance) return true;
    const float step = speed * elapseSeconds;
    if (step >= left) {
        // It stands on the target within this frame: the rest of the frame is the next leg's.
        self->SetPosition(target);
        // With 0.3 left, a speed of 4 and a frame of 0.1 seconds, the step would be 0.4, so 0.025
        // seconds are passed on to the next leg.
        if (moveChildEntity && speed > 0.0f) moveChildEntity->Credit((step - left) / speed);
        return true;
    }
    self->SetPosition(pos + (target - pos) * (step / left));
    return false;
}

void CharacterEntity::TurnToward(const glm::quat& target, float elapseSeconds) {
    host::Transform* self = CachedTransform();
    // Turns by a share of the remaining angle, so the turn eases out. The cap at 1 keeps a long
    // frame from swinging past the target: a factor of 10 would reach it fully from 0.1 seconds
    // on.
    self->SetRotation(glm::slerp(self->rotation(), target, std::min(1.0f, kTurnFactor * elapseSeconds)));
}

void CharacterEntity::UpdateLogic() {
    const bool touch = IsTouch();
    switch (State) {
        case CharacterState::Idle:
            // The waiting states keep this up to date, so a touch made during the wait is not
            // taken for a change once the character is on its path.
            lastIsTouch = touch;
            if (timeKeepData && !RunOut(timeKeepData)) return;
            ReleaseTimer(timeKeepData);
            // Sets the index to the place where the character was put on show; PathStep then picks
            // the first real state from there by the current touch.
            pathIndex = CharacterPaths::IndexOf(Data && CharacterPaths::IsBuildSpawnState(Data->FollowState)
                                                    ? CharacterState::GoBuild2
                                                    : CharacterState::GoInit);
            PathStep(true);
            return;
        case CharacterState::Create:
            lastIsTouch = touch;
            if (timeKeepData && !RunOut(timeKeepData)) return;
            ReleaseTimer(timeKeepData);
            // The timer has already covered the wait until MoveTime, and Idle treats the missing
            // timer as run out, so the character does not wait twice.
            State = CharacterState::Idle;
            return;
        case CharacterState::Compounding:
            lastIsTouch = touch;
            if (timeKeepData && !RunOut(timeKeepData)) return;
            ReleaseTimer(timeKeepData);
            SetVisible(true);
            if (BindView && BindView->ShowEffect) BindView->ShowEffect->ShowEffectEntity();
            if (Data) {
                // Whatever is left until MoveTime after the merge is waited out in Idle: a merge
                // ending at 19.4 with MoveTime 20 leaves 0.6 seconds.
                const float wait = Data->MoveTime - GameNow();
                if (wait > 0.0f) timeKeepData = TimeKeepData::Create(wait, true);
            }
            State = CharacterState::Idle;
            return;
        case CharacterState::BeCompound:
        case CharacterState::BuildAllEnd:
            lastIsTouch = touch;
            return;
        default:
            break;
    }
    if (!InRange(State, CharacterState::GoBuild2, CharacterState::Building)) return;
    if (worldInfo && worldInfo->IsBuildAllEnd()) {
        AllBuilt();
        lastIsTouch = touch;
        return;
    }
    // A change of touch breaks off the current work. The path is stepped for the new direction,
    // and the brick, the timers and the unpaid gold are settled here, while the carried pieces
    // stay in the character's hands.
    if (touch != lastIsTouch) {
        PathStep(true);
        lastIsTouch = touch;
        ReleaseTimer(timeKeepData);
        SetVisible(true);
        DropBrick();
        ReleaseTimer(outMaterialTimeData);
        // Pays for pieces already thrown but not yet paid for. Zeroing the sum keeps LandPiece
        // from paying the same gold again when they land.
        if (buildGetGold > 0.0) {
            BuildEntityChildView* build = CurrentBuild();
            ShowGoldEffect(buildGetGold, build ? build->GetRandomPos() : CachedTransform()->position());
            buildGetGold = 0.0;
        }
    } else if (State == CharacterState::GoBuild2) {
        // the mover brings it to ArriveGoBuild2
    } else if (State == CharacterState::WaitBuild) {
        if (!materialEntities.empty() && BuildNeedsMaterial()) {
            State = CharacterState::Building;
            // No timers are made here; Delivery treats a missing one as run out, so throwing needs
            // no extra wait. The interval is set afresh because the load may differ from the last
            // one.
            everyAddMaterialTime = ThrowInterval(static_cast<int32_t>(materialEntities.size()));
        }
    } else {
        // Only GoBuild2 and WaitBuild need a waiting slot. The other path states give it back
        // here, and doing so every frame is harmless because a character without a slot is
        // ignored.
        LeaveBuild();
        if ((State == CharacterState::GoBrick || State == CharacterState::Digging) && TargetGone()) {
            // Another character broke it and it hid (its entity may come back as another brick).
            brickEntity = nullptr;
            brickInfo = nullptr;
            State = CharacterState::FindBrick;
        }
        if (State == CharacterState::FindBrick) {
            FindBrick();
            if (State == CharacterState::GoBrick) CreditBrickChoice();
        } else if (State == CharacterState::Building)
            Delivery();
    }
    lastIsTouch = touch;
}

void CharacterEntity::PathStep(bool clamp) {
    pathIndex = CharacterPaths::Step(pathIndex, IsTouch(), clamp);
    if (pathIndex < 0 || pathIndex >= static_cast<int32_t>(PathStates.size())) {
        // Keeps the lookup below inside the table by falling back to the nearer end: with seven
        // states, index 7 becomes 6 and -1 becomes 0.
        pathIndex = std::clamp(pathIndex, 0, static_cast<int32_t>(PathStates.size()) - 1);
    }
    State = PathStates[pathIndex];
}

// ---------------------------------------------------------------- arrivals

void CharacterEntity::ArrivePathPos() {
    PathStep(false);
}

void CharacterEntity::ArriveGoBrick() {
    State = CharacterState::Digging;
    // The dig starts in the frame of the arrival: the animation update of this
    // frame ran before the movement, and waiting for the next one would start
    // every brick a frame late (a tenth of a second at coarse frames).
    if (m_Animator) m_Animator->SetBool("IsWork", true);
}

void CharacterEntity::ArriveGoBuild2() {
    const auto n = static_cast<int32_t>(materialEntities.size());
    if (n < 1) {
        State = CharacterState::WaitBuild;
        return;
    }
    State = CharacterState::Building;
    ReleaseTimer(timeKeepData);
    ReleaseTimer(outMaterialTimeData);
    // Both timers have zero length, so the first Delivery throws a piece and moves the character
    // onto the building without delay.
    timeKeepData = TimeKeepData::Create(0.0f, true);
    outMaterialTimeData = TimeKeepData::Create(0.0f, true);
    everyAddMaterialTime = ThrowInterval(n);
}

// With a tuned interval of 0.2 seconds, 10 pieces keep 0.2 because their share of the budget is
// 0.4, while 40 pieces get 0.1. An empty load takes the tuned value and avoids dividing by zero.
float CharacterEntity::ThrowInterval(int32_t pieces) {
    return pieces < 1 ? Tuning().OutBuildMaterialTime
                      : std::min(Tuning().OutBuildMaterialTime, kThrowBudget / static_cast<float>(pieces));
}

// ---------------------------------------------------------------- digging

void CharacterEntity::FindBrick() {
    GameFrame::EntityComponent* entities = Lauch::Entity();
    if (!entities) return;
    const glm::vec3 self = CachedTransform()->position();
    BrickEntity* best = nullptr;
    float bestKey = std::numeric_limits<float>::max();
    // The first brick with the smallest key wins, so ties keep the entities' order.
    for (BrickEntity* b : entities->GetEntities<BrickEntity>()) {
        if (!b->Data || !b->Data->BrickInfo || b->Data->BrickInfo->CurrentHp() <= 0.0f) continue;
        // A free brick 40 away scores 40 and beats one 3 away with two workers, which scores
        // 2000003. Among taken bricks, fewer workers count first and distance second, and only
        // coarsely, since a float near a million cannot hold small fractions.
        const float key = glm::distance(self, b->CachedTransform()->position()) +
                          kTakenPenalty * static_cast<float>(b->worksList.size());
        if (key < bestKey) {
            bestKey = key;
            best = b;
        }
    }
    // With no brick to dig, State stays FindBrick, so the character stands still and the search is
    // repeated in the next update.
    if (!best) return;
    brickEntity = best;
    best->worksList.push_back(this);
    // The record is kept beside the entity because entities are reused; TargetGone compares the
    // two to notice that the same entity now stands for another brick.
    brickInfo = best->Data->BrickInfo;
    State = CharacterState::GoBrick;
}

void CharacterEntity::OnModelAnimationEvent(host::Animator* animation, std::string_view arg) {
    if (arg != "work") return;
    // The dig clip plays on through the frame in which the character stopped
    // digging (its brick broke under another's pick, the finger was lifted):
    // a beat that comes then belongs to no brick and strikes nothing.
    if (State != CharacterState::Digging) return;
    GameSound::Play(GameSoundType::Strike);
    AttackOnce();
    if (BindView && BindView->DigEffect) BindView->DigEffect->Play();
}

void CharacterEntity::AttackOnce() {
    if (!brickEntity) {
        GameFrame::Log::Warning("brickEntity is null");
        return;
    }
    if (!brickInfo) {
        GameFrame::Log::Warning("brickInfo is null");
        return;
    }
    AttackBrick();
    if (brickInfo && brickInfo->CurrentHp() <= 0.0f) {
        DropBrick();
        State = CharacterState::FindBrick;
        // The strike fell partway through the animator's step. The unused rest and the frame
        // number are kept so that CreditBrickChoice can return that time to the walk.
        m_breakStepLeft = m_Animator ? m_Animator->eventStepLeft() : 0.0f;
        m_breakFrame = host::Time::FrameCount();
    }
}

void CharacterEntity::CreditBrickChoice() {
    if (!moveChildEntity) return;
    // This frame's movement stood still waiting for the choice made after it,
    // and the strike that sent it looking ended the frame before early.
    float credit = m_movedInFindBrick ? host::Time::DeltaTime() : 0.0f;
    // The leftover counts only if the new brick is chosen in the frame right after the break. With
    // a frame of 0.1 seconds and 0.04 left over, the mover gets 0.14; after a longer search the
    // 0.04 is dropped.
    if (m_breakFrame >= 0 && m_breakFrame + 1 == host::Time::FrameCount()) credit += m_breakStepLeft;
    m_breakFrame = -1;
    moveChildEntity->Credit(credit);
}

void CharacterEntity::AttackBrick() {
    if (!worldInfo || !Data) return;
    const double attack = worldInfo->GetAttackValueByItemID(Data->ItemID);
    const bool gold = brickInfo->IsGoldBrick();
    // Place, gold value and look are read before BeAttack changes the brick, so the pieces
    // released by this strike get the values from before it. EveryGetMaterialHp also serves as the
    // gold each piece carries.
    const glm::vec3 at = brickEntity->CachedTransform()->position();
    const int32_t goldPerPiece = brickInfo->EveryGetMaterialHp;
    std::shared_ptr<host::Material> look = brickEntity->OriginalMaterial;
    const int32_t released = brickInfo->BeAttack(attack);
    // A gold brick pays the whole attack value on every strike, even when no piece comes loose.
    // The gold of pieces is separate and is paid only after they are thrown.
    if (gold) ShowGoldEffect(attack, at);
    if (released <= 0) return;
    // The world's answer, not the number released, decides how many pieces appear in the
    // character's hands.
    const int32_t n = worldInfo->AddMaterial(released);
    for (int32_t i = 0; i < n; ++i) PushPiece(look, goldPerPiece, at);
}

// ---------------------------------------------------------------- building

void CharacterEntity::Delivery() {
    // Pieces in flight count as delivered in this test. The character keeps the rest of its load
    // in WaitBuild, and UpdateLogic sends it back to Building when material is wanted again.
    if (!BuildNeedsMaterial()) {
        State = CharacterState::WaitBuild;
        return;
    }
    if (worldEntity) worldEntity->IsBuilding = true;
    if (RunOut(outMaterialTimeData)) {
        // One throw for the end of the interval and one for every further
        // interval the frame went past it, so a long frame throws as many
        // pieces as the short frames it stands for; the next interval keeps
        // the phase.
        const double over = outMaterialTimeData ? outMaterialTimeData->OverTime() : 0.0;
        int32_t due = 1;
        double late = 0.0;
        if (everyAddMaterialTime > 0.0f) {
            // At an interval of 0.1 and 0.25 seconds over, two further intervals have passed:
            // three pieces are due and the next timer starts 0.05 seconds in. The cap at the load
            // size also bounds the conversion to an integer.
            const double intervals = std::floor(over / everyAddMaterialTime);
            due += static_cast<int32_t>(
                std::min<double>(intervals, static_cast<double>(materialEntities.size())));
            late = over - intervals * everyAddMaterialTime;
        }
        ReleaseTimer(outMaterialTimeData);
        outMaterialTimeData = TimeKeepData::Create(everyAddMaterialTime, true);
        outMaterialTimeData->StartedEarlier(late);
        for (int32_t i = 0; i < due && !materialEntities.empty(); ++i) {
            // Each throw raises the in-flight count, so the need must be tested again before every
            // further piece; the first was covered at the top.
            if (i > 0 && !BuildNeedsMaterial()) break;
            ThrowPiece();
        }
    }
    if (RunOut(timeKeepData)) {
        ReleaseTimer(timeKeepData);
        // An empty load is noticed only when the work period ends, so after its last throw the
        // character stays on the building until then. Otherwise each period moves it to another
        // random point.
        if (materialEntities.empty()) {
            State = CharacterState::WaitBuild;
            return;
        }
        if (BuildEntityChildView* build = CurrentBuild()) {
            host::Transform* self = CachedTransform();
            if (moveChildEntity) moveChildEntity->Teleport(build->GetRandomPos());
            if (build->Root) {
                glm::vec3 to = build->Root->transform().position() - self->position();
                to.y = 0.0f;
                if (glm::length(to) > 1e-4f)
                    self->SetRotation(SceneExtensions::LookRotation(glm::normalize(to)));
            }
        }
        timeKeepData = TimeKeepData::Create(Tuning().WorkOnceTime, true);
    }
}

void CharacterEntity::ThrowPiece() {
    BuildEntityChildView* build = CurrentBuild();
    if (!build || !build->Data) return;
    // The last piece added goes first. PushPiece picks a slot by the number of pieces carried, so
    // taking from the end leaves no gap in the stack.
    MaterialEntity* piece = materialEntities.back();
    materialEntities.pop_back();
    if (piece->Data) buildGetGold += piece->Data->Gold;
    Compound::BuildInfo* info = build->Data;
    // Counted at the throw and not at the landing, so that other characters do not send pieces for
    // a place already spoken for. LandPiece takes it off again.
    info->FutureMaterialCount += 1;
    const glm::vec3 target =
        build->RenderingTarget ? build->RenderingTarget->transform()->position() : build->GetLookPos();
    // The world's records outlive every piece in flight: a world change hides the pieces first,
    // and a hidden piece never lands.
    Compound::WorldInfo* world = worldInfo;
    // This object may be hidden and shown again as another character during the flight. The id
    // marks the present one, and LandPiece compares it before paying.
    const int32_t thrower = Entity() ? Entity()->Id() : 0;
    piece->MoveBuildPos(target, kThrowTime,
                        [this, info, world, thrower] { LandPiece(info, world, thrower); });
}

void CharacterEntity::LandPiece(Compound::BuildInfo* build, Compound::WorldInfo* world, int32_t thrower) {
    // A landed piece always leaves the in-flight count, or the building would
    // wait for it for good (and stop asking for material).
    if (build->FutureMaterialCount > 0) build->FutureMaterialCount -= 1;
    // The world's count of loaded material is the stock that is spent: the building grows only
    // when one can be taken from it, so the count does not fall below zero here.
    if (world && world->CurrentLoadMateriaCount.Value() >= 1) {
        world->CurrentLoadMateriaCount.SetValue(world->CurrentLoadMateriaCount.Value() - 1);
        build->AddBuildCount(1);
        GameSound::Play(GameSoundType::Land);
    }
    // The gold is the thrower's to pay; one that hid meanwhile has none left.
    if (!Available() || !Entity() || Entity()->Id() != thrower) return;
    // The first landing pays for everything thrown so far. If three pieces worth 2 each are in the
    // air, it pays 6, and the other two find nothing left unless more were thrown.
    if (buildGetGold > 0.0) {
        BuildEntityChildView* view = CurrentBuild();
        ShowGoldEffect(buildGetGold, view ? view->GetRandomPos() : CachedTransform()->position());
        buildGetGold = 0.0;
    }
}

// Enters a state in which UpdateLogic ignores touch and the mover stays stopped. The gold sum is
// zeroed, so pieces still in flight pay nothing when they land.
void CharacterEntity::AllBuilt() {
    State = CharacterState::BuildAllEnd;
    ReleaseTimer(timeKeepData);
    SetVisible(true);
    DropBrick();
    ReleaseTimer(outMaterialTimeData);
    buildGetGold = 0.0;
}

void CharacterEntity::ShowGoldEffect(double gold, const glm::vec3& position) {
    const DataBuff* buffs = DataLinks::Find<DataBuff>();
    // A Boost ratio of 1 doubles the amount, so 5 becomes 10. The event and the gold balance use
    // the same product, which keeps the shown gold equal to the credited gold.
    const double f = buffs && buffs->CheckActive("Boost") ? 1.0 + buffs->GetBuffRatio("Boost") : 1.0;
    DataLinks::Fire(this, ShowUIGetGoldEventArg::Create(position, f * gold));
    if (worldInfo && worldInfo->GoldData) worldInfo->GoldData->AddCount(f * gold);
    GameSound::Play(GameSoundType::Gold);
    if (DataSystem* system = DataLinks::Find<DataSystem>())
        system->PlayVibrate(host::HapticPreset::Selection);
}

// ---------------------------------------------------------------- merging

std::vector<MaterialData*> CharacterEntity::SetBeCompound() {
    SetVisible(true);
    ReleaseTimer(timeKeepData);
    DropBrick();
    LeaveBuild();
    // In this state the logic ignores touch and the movement only stops the mover, which leaves
    // the position to the jump tween.
    State = CharacterState::BeCompound;
    std::vector<MaterialData*> handed;
    handed.reserve(materialEntities.size());
    // Copies are handed out from the top of the stack down, with no parent, since the receiver's
    // PushPiece uses only material and gold and finds its own slots. The caller owns the copies;
    // the pieces themselves stay here until OnHide hides them.
    for (auto it = materialEntities.rbegin(); it != materialEntities.rend(); ++it)
        if (const MaterialData* d = (*it)->Data)
            handed.push_back(MaterialData::Create(d->Material, nullptr, glm::vec3(0.0f), d->EndLocalPosition,
                                                  d->EndLocalAngle, d->Gold));
    return handed;
}

void CharacterEntity::ShowBeCompoundEffect(const glm::vec3& endPos) {
    host::Tweens::Get().DoJump(*CachedTransform(), endPos, 3.0f, 1, Tuning().CompoundTime).OnComplete([this] {
        // Hiding is left to the end of the jump, and a character that is no longer on show by then
        // must not be hidden again.
        if (!Available()) return;
        if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideEntity(this);
    });
}

// ---------------------------------------------------------------- helpers

bool CharacterEntity::IsTouch() const {
    return worldEntity && worldEntity->IsTouch();
}

BuildEntityChildView* CharacterEntity::CurrentBuild() const {
    return worldEntity ? worldEntity->GetCurrentBuildEntityChildView() : nullptr;
}

bool CharacterEntity::BuildNeedsMaterial() const {
    BuildEntityChildView* build = CurrentBuild();
    if (!build || !build->Data) return false;
    const Compound::BuildInfo* info = build->Data;
    // With a maximum of 10, 7 built and 2 in flight, one more piece is wanted; with 3 in flight
    // none is, although the building is not finished yet.
    return info->BuildMaxCount - info->CurrentBuildCount() - info->FutureMaterialCount >= 1;
}

bool CharacterEntity::TargetGone() const {
    return brickEntity &&
           (!brickEntity->Available() || !brickEntity->Data || brickEntity->Data->BrickInfo != brickInfo);
}

// The length of the worker list feeds the penalty in FindBrick, so a character left in it would
// make the brick look taken to the others. Without a brick this only clears the pointers.
void CharacterEntity::DropBrick() {
    if (brickEntity)
        brickEntity->worksList.erase(
            std::remove(brickEntity->worksList.begin(), brickEntity->worksList.end(), this),
            brickEntity->worksList.end());
    brickEntity = nullptr;
    brickInfo = nullptr;
}

void CharacterEntity::LeaveBuild() {
    if (BuildEntityChildView* build = CurrentBuild()) build->RemoveCharacter(this);
}

void CharacterEntity::SetWalkObjs(bool shown) {
    if (BindView && BindView->WalkObjs && BindView->WalkObjs->activeSelf() != shown)
        BindView->WalkObjs->SetActive(shown);
}

// Only notes the wish for this frame. UpdateMovement clears it before the state's branch runs and
// applies it afterwards, so a call from outside that branch would be lost.
void CharacterEntity::ShowBox(bool shown) {
    m_BoxShown = shown;
}

void CharacterEntity::PushPiece(std::shared_ptr<host::Material> material, double gold,
                                const glm::vec3& spawnPos) {
    glm::vec3 localPos(0.0f), localAngle(0.0f);
    host::Transform* parent = BindView ? BindView->MaterialParent : nullptr;
    RandomPointComponent* slots = BindView ? BindView->MaterialPoint : nullptr;
    if (parent && slots && slots->Count() > 0) {
        // The number of pieces carried is the next free slot. With 10 slots the fourth piece gets
        // index 3, while the eleventh and later ones all share index 9.
        const int32_t index = std::min(static_cast<int32_t>(materialEntities.size()), slots->Count() - 1);
        if (host::Transform* slot = slots->Item(index)) {
            // The slot need not be a direct child of the parent, so its world pose is converted
            // into the parent's space; the angles are turned from radians into degrees.
            localPos = parent->InverseTransformPoint(slot->position());
            localAngle = glm::degrees(glm::eulerAngles(glm::inverse(parent->rotation()) * slot->rotation()));
        }
    }
    MaterialData* data =
        MaterialData::Create(std::move(material), parent, spawnPos, localPos, localAngle, gold);
    GameFrame::EntityComponent* entities = Lauch::Entity();
    const int32_t worldID = worldInfo ? worldInfo->WorldID : 0;
    const int32_t buildID = worldInfo ? worldInfo->CurrentBuildingID() : 0;
    MaterialEntity* piece = entities ? entities->ShowEntityFormConfig<MaterialEntity>(
                                           Compound::ConstClassValue::GetMaterialEntityName(worldID, buildID),
                                           data, parent ? parent->gameObject() : gameObject())
                                     : nullptr;
    if (!piece) {
        // Nothing was shown (the entity table has no row for it): the record is ours, the piece is lost.
        GameFrame::ReferencePool::Release(data);
        return;
    }
    materialEntities.push_back(piece);
}

void CharacterEntity::HideMaterials() {
    GameFrame::EntityComponent* entities = Lauch::Entity();
    // A piece may already have been hidden by a world change, so only those still on show are
    // hidden here.
    for (MaterialEntity* piece : materialEntities)
        if (entities && piece->Available()) entities->HideEntity(piece);
    materialEntities.clear();
}

// Takes the pointer by reference and nulls it, so calling it again does nothing and a pooled timer
// is not released twice.
void CharacterEntity::ReleaseTimer(TimeKeepData*& timer) {
    if (timer) GameFrame::ReferencePool::Release(timer);
    timer = nullptr;
}

// A missing timer counts as run out. Idle relies on this when there is nothing to wait for, and
// Delivery when no throw has been timed yet.
bool CharacterEntity::RunOut(TimeKeepData* timer) {
    return !timer || timer->LeftTime() <= 0.0f;
}
