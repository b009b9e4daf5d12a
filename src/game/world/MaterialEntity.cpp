// MaterialEntity and BuildEntity.
#include "game/world/MaterialEntity.h"

#include <glm/geometric.hpp>

#include "framework/components/entity/Entity.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "game/world/MaterialData.h"
#include "host/anim/Tweens.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/render/MeshRenderer.h"

// Takes a piece of material through two flights, and shows a finished building. OnShow hangs the
// piece under its slot parent and either places it or starts a jump in local space. MoveBuildPos
// ends that jump, moves the piece under its entity group's node and starts a jump in world space,
// whose completion hides the piece and then runs the caller's callback. BuildEntity has no motion:
// it looks up its two children once and switches them on every show.
GAMEFRAME_REGISTER_TYPE(MaterialEntity, "MaterialEntity", GameFrame::EntityLogic);
GAMEFRAME_REGISTER_TYPE(BuildEntity, "BuildEntity", GameFrame::EntityLogic);
MERGEDIG_REGISTER_COMPONENT(MaterialBind, "MaterialBind");

namespace {
// A spawn position this close to the origin means "no flight".
constexpr float kNoSpawn = 1e-10f;
}  // namespace

void MaterialEntity::OnInit(void* userData) {
    meshRenderer = gameObject()->GetComponentInChildren<host::MeshRenderer>(true);
    if (!meshRenderer)
        GameFrame::Log::Warning("MaterialEntity '{0}' has no mesh renderer: pieces keep no brick look",
                                gameObject()->Path());
}

void MaterialEntity::OnShow(void* userData) {
    Data = static_cast<MaterialData*>(userData);
    if (!Data) return;
    host::Transform* self = CachedTransform();
    if (Data->Parent && self->parent() != Data->Parent)
        gameObject()->SetParent(Data->Parent->gameObject(), false);
    self->SetLocalScale(glm::vec3(1.0f));
    if (meshRenderer && Data->Material) meshRenderer->SetSharedMaterial(Data->Material);
    // The dot product is the squared length, so 1e-10 means a distance of 0.00001 units. A spawn
    // at (0, 0, 0.001) gives 1e-6 and flies; (0, 0, 0) is placed at once.
    if (glm::dot(Data->SpawnPosition, Data->SpawnPosition) < kNoSpawn) {
        self->SetLocalPosition(Data->EndLocalPosition);
        self->SetLocalEulerAngles(Data->EndLocalAngle);
        return;
    }
    // The start is a world position but the end is local to the slot parent, so this must come
    // after the parenting above, and the piece still lands in its slot when the carrier walks
    // during the flight. Jump and turn share SlotJumpTime, so both end together.
    self->SetPosition(Data->SpawnPosition);
    host::Tweens& tweens = host::Tweens::Get();
    tweens.DoLocalJump(*self, Data->EndLocalPosition, SlotJumpPower, 1, SlotJumpTime);
    tweens.DoLocalRotate(*self, Data->EndLocalAngle, SlotJumpTime);
}

void MaterialEntity::MoveBuildPos(const glm::vec3& endPos, float time, std::function<void()> jumpFinish) {
    host::Transform* self = CachedTransform();
    host::Tweens& tweens = host::Tweens::Get();
    // A piece thrown before it reached its slot leaves that flight.
    tweens.Kill(*self);
    // It leaves its carrier too (keeping its pose): the carrier may hop or hide while it flies.
    if (Entity() && Entity()->GetEntityGroup())
        if (host::GameObject* node = Entity()->GetEntityGroup()->Node()) gameObject()->SetParent(node, true);
    // Unlike the jump in OnShow this one runs in world space, since endPos is a world position.
    // The callback runs after the hide request, and also when the piece is no longer Available and
    // the request is skipped.
    tweens.DoJump(*self, endPos, BuildJumpPower, 1, time).OnComplete([this, finish = std::move(jumpFinish)] {
        if (Available())
            if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideEntity(this);
        if (finish) finish();
    });
}

void MaterialEntity::OnHide(bool isShutdown, void* userData) {
    // The completion set in MoveBuildPos captures this, so the flight has to end before the entity
    // gives up its data.
    host::Tweens::Get().Kill(*CachedTransform());
    if (Data) GameFrame::ReferencePool::Release(Data);
    Data = nullptr;
}

// ---------------------------------------------------------------- BuildEntity

BuildData* BuildData::Create() {
    return GameFrame::ReferencePool::Acquire<BuildData>();
}

void BuildEntity::OnInit(void* userData) {
    Building = gameObject()->Find("Building");
    Builded = gameObject()->Find("Builded");
    if (!Builded)
        GameFrame::Log::Warning("BuildEntity '{0}' has no child 'Builded': nothing of the building shows",
                                gameObject()->Path());
}

void BuildEntity::OnShow(void* userData) {
    Data = static_cast<BuildData*>(userData);
    host::Transform* self = CachedTransform();
    self->SetLocalPosition(glm::vec3(0.0f));
    self->SetLocalEulerAngles(glm::vec3(0.0f));
    self->SetLocalScale(glm::vec3(1.0f));
    // A show-case model takes its parent's layer, so the camera of the form it is shown in draws it.
    if (host::Transform* parent = self->parent())
        gameObject()->SetLayerRecursively(parent->gameObject()->layer());
    // Both children are set on every show, so the look does not depend on how the prefab or an
    // earlier use left them.
    if (Building) Building->SetActive(false);
    if (Builded) Builded->SetActive(true);
}

void BuildEntity::OnHide(bool isShutdown, void* userData) {
    if (Data) GameFrame::ReferencePool::Release(Data);
    Data = nullptr;
}
