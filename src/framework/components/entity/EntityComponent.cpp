// EntityComponent: groups, templates from the entity table, show and hide.
#include "framework/components/entity/EntityComponent.h"

#include "framework/components/DataTableComponent.h"
#include "framework/components/FrameworkAssets.h"
#include "framework/components/GameEntry.h"
#include "framework/components/RegisterComponent.h"
#include "framework/components/entity/DefaultEntityHelper.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/ObjectPoolManager.h"
#include "host/assets/ComponentRegistry.h"
#include "host/assets/Prefab.h"
#include "host/core/GameObject.h"

namespace GameFrame {

// Connects the scene to the entity manager: it supplies the helper and the object pools, makes
// group nodes, and turns show and hide requests into manager calls. A show request packs its
// parameters into a pooled ShowEntityInfo, passes it through the manager to Entity::OnInit and
// OnShow, and releases it when the call ends. Awake has to run before groups are added, since it
// sets up the manager and the root node their nodes hang from. OnDestroy undoes that setup.
GAMEFRAME_REGISTER_COMPONENT(EntityComponent, "GameFrame.EntityComponent", GameFrameComponent);

EntityComponent::EntityComponent() : m_EntityHelper(std::make_unique<DefaultEntityHelper>()) {}

EntityComponent::~EntityComponent() = default;

void EntityComponent::Awake() {
    GameFrameComponent::Awake();
    IEntityManager* manager = m_EntityManager.Get();
    manager->SetObjectPoolManager(GameFrameEntry::GetModule<IObjectPoolManager>());
    // The manager gets a plain pointer while this component keeps ownership, which is why
    // OnDestroy has to set it back to null.
    manager->SetEntityHelper(m_EntityHelper.get());
    if (!m_InstanceRoot) m_InstanceRoot = gameObject()->CreateChild("Entity Instances");
}

void EntityComponent::OnDestroy() {
    // The instances die with this object (or soon after): let the manager go of them first.
    if (IEntityManager* manager = m_EntityManager.Peek()) {
        // Shut down while the helper is still set, then take the helper away; the other order
        // would leave the manager without one during the shutdown.
        manager->ShutdownEntities();
        manager->SetEntityHelper(nullptr);
    }
    m_InstanceRoot = nullptr;
    GameFrameComponent::OnDestroy();
}

bool EntityComponent::AddEntityGroup(const std::string& entityGroupName, float autoReleaseInterval,
                                     int32_t capacity, float expireTime, host::GameObject* groupRoot) {
    IEntityManager* manager = m_EntityManager.Get();
    // Checked before the node is created, so a duplicate name returns false and leaves no empty
    // node in the scene.
    if (manager->HasEntityGroup(entityGroupName)) return false;
    host::GameObject* parent = groupRoot ? groupRoot : m_InstanceRoot;
    host::GameObject* node =
        parent ? parent->CreateChild(Text::Format("Entity Group - {0}", entityGroupName)) : nullptr;
    return manager->AddEntityGroup(entityGroupName, autoReleaseInterval, capacity, expireTime, node);
}

// Takes over info and gives it back to the pool on both the normal and the throwing path. A logic
// must therefore not keep a pointer to the ShowEntityInfo; the UserData inside it is not released
// here and stays the caller's concern.
IEntity* EntityComponent::Show(const std::string& entityAssetName, const std::string& groupName,
                               const EntityAsset& asset, ShowEntityInfo* info) {
    IEntity* entity = nullptr;
    try {
        entity = m_EntityManager->ShowEntity(entityAssetName, groupName, asset, info);
    } catch (...) {
        ReferencePool::Release(info);
        throw;
    }
    ReferencePool::Release(info);
    return entity;
}

// Follows the same release rule as Show, but hands the manager an existing object in place of an
// asset.
IEntity* EntityComponent::ShowInstance(const std::string& entityAssetName, const std::string& groupName,
                                       host::GameObject* instance, ShowEntityInfo* info) {
    IEntity* entity = nullptr;
    try {
        entity = m_EntityManager->ShowEntityInstance(entityAssetName, groupName, instance, info);
    } catch (...) {
        ReferencePool::Release(info);
        throw;
    }
    ReferencePool::Release(info);
    return entity;
}

// The group name comes from logicType->Name(), the same string GroupName<T> yields, so a logic
// type WorldEntity lands in the group "WorldEntity" by either route. A null type returns before an
// info is taken from the pool.
EntityLogic* EntityComponent::AddEntityAndShow(const std::string& entityAssetName, const Type* logicType,
                                               host::GameObject* entityObj, void* userData) {
    if (!logicType) return nullptr;
    ShowEntityInfo* info = ShowEntityInfo::Create(logicType, nullptr, userData);
    auto* e =
        static_cast<Entity*>(ShowInstance(entityAssetName, std::string(logicType->Name()), entityObj, info));
    return e ? e->Logic() : nullptr;
}

void EntityComponent::HideGroupEntity(std::string_view entityGroupName) {
    EntityGroup* group = m_EntityManager->GetEntityGroup(entityGroupName);
    if (!group) return;
    // The cast relies on DefaultEntityHelper, whose CreateEntity returns Entity records.
    for (IEntity* e : group->GetAllEntities()) HideEntity(static_cast<Entity*>(e));
}

void EntityComponent::HideEntity(Entity* entity, void* userData) {
    if (!entity) {
        Log::Warning("Entity is invalid.");
        return;
    }
    m_EntityManager->HideEntity(entity, userData);
}

// A logic can outlive its record or be replaced on it, and its Entity() is then null; that case is
// warned about like a null logic.
void EntityComponent::HideEntity(EntityLogic* entityLogic, void* userData) {
    if (!entityLogic || !entityLogic->Entity()) {
        Log::Warning("Entity is invalid.");
        return;
    }
    HideEntity(entityLogic->Entity(), userData);
}

std::shared_ptr<const host::Prefab> EntityComponent::ConfigTemplate(const std::string& configName) {
    DataTableComponent* tables = GameEntry::GetComponent<DataTableComponent>();
    IDataTable<EntitiesConfigInfo>* table = tables ? tables->GetDataTable<EntitiesConfigInfo>() : nullptr;
    // A missing component, a missing table and an unmatched name all end as a null row, so the one
    // log message below covers the three cases.
    const EntitiesConfigInfo* row =
        table ? table->GetDataRow([&](const EntitiesConfigInfo& r) { return r.Name == configName; })
              : nullptr;
    if (!row) {
        Log::Error("EntitiesConfigInfo is null,configName:" + configName);
        return nullptr;
    }
    return FrameworkAssets::LoadPrefab(row->Prefab, "Entity template of " + configName);
}

}  // namespace GameFrame
