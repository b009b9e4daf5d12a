// DefaultEntityHelper: scene work for the entity manager.
#include "framework/components/entity/DefaultEntityHelper.h"

#include "framework/components/entity/Entity.h"
#include "framework/components/entity/ShowEntityInfo.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/Prefab.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"

namespace GameFrame {

// Builds entity instances from a prefab or a template object, gives them an Entity record and puts
// them under the right node. An instance is made first, then CreateEntity settles its parent and
// finds or adds the record. ReparentToGroup moves it back under the group's node, and
// ReleaseEntity ends its life. The class holds no state of its own, so what it needs comes in as
// arguments.
host::GameObject* DefaultEntityHelper::InstantiateEntity(const std::string& entityAssetName,
                                                         const EntityAsset& entityAsset,
                                                         host::GameObject* parent) {
    host::LoadResult result;
    host::GameObject* instance = nullptr;
    if (entityAsset.prefab) {
        // A prefab build needs a scene: the parent's if it has one, else the current engine's.
        // With neither, instance stays null and the error below is logged.
        host::Scene* scene = parent && parent->scene() ? parent->scene() : nullptr;
        if (!scene && host::Engine::Current()) scene = &host::Engine::Current()->scene();
        if (scene) instance = host::Instantiate(*entityAsset.prefab, *scene, parent, &result);
    } else if (entityAsset.object) {
        host::Scene* scene = parent ? parent->scene() : nullptr;
        instance = host::Instantiate(*entityAsset.object, parent, &result, scene);
    } else {
        result.errors.push_back("no template");
    }
    if (!instance) Log::Error("Entity '{0}' can not be made: {1}", entityAssetName, result.OneLine());
    return instance;
}

IEntity* DefaultEntityHelper::CreateEntity(host::GameObject* entityInstance, EntityGroup* entityGroup,
                                           void* userData) {
    if (!entityInstance) {
        Log::Error("Entity instance is invalid.");
        return nullptr;
    }
    auto* info = static_cast<ShowEntityInfo*>(userData);
    // A Parent in the show parameters wins over the group's node, so an instance built under the
    // group can still move here.
    host::GameObject* parent = info && info->Parent ? info->Parent : entityGroup->Node();
    if (parent && entityInstance->parent() != parent) entityInstance->SetParent(parent, false);
    // A reused instance or a copied template may already carry the record, so look before adding
    // to keep a single one.
    Entity* entity = entityInstance->GetComponent<Entity>();
    if (!entity) entity = entityInstance->AddComponent<Entity>();
    return entity;
}

void DefaultEntityHelper::ReparentToGroup(host::GameObject* entityInstance, EntityGroup* entityGroup) {
    if (entityInstance && entityGroup->Node() && entityInstance->parent() != entityGroup->Node())
        entityInstance->SetParent(entityGroup->Node(), false);
}

void DefaultEntityHelper::ReleaseEntity(host::GameObject* entityInstance) {
    host::Destroy(entityInstance);
}

}  // namespace GameFrame
