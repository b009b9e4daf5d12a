// EntityManager: groups, show and hide, the recycle queue and the tick.
#include "framework/core/EntityManager.h"

#include <algorithm>
#include <exception>

#include "framework/core/GameFrameException.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"
#include "host/core/GameObject.h"

namespace GameFrame {

// Keeps scene instances moving between an object pool, a group's shown list and a recycle queue.
// Showing takes a spawned instance from the group's pool or registers a new one, then Show creates
// the entity, initialises it and adds it to its group. Hiding removes it from the group and queues
// it, and the next Update runs OnRecycle and unspawns the instance. Entities are held by raw
// pointer throughout, so m_Managed is cleared whenever the manager or a pool record lets go of
// one. Both the pool manager and the entity helper must be set before anything is shown.
GAMEFRAME_REGISTER_INTERFACE(IEntityManager, "GameFrame.IEntityManager");
GAMEFRAME_REGISTER_TYPE(EntityManager, "GameFrame.EntityManager", GameFrameModule, IEntityManager);

// The pool's record of one instance.
class EntityInstanceObject final : public ObjectBase {
public:
    // The asset name is the key Spawn looks for, and the instance is the target that Unspawn and
    // Forget are given.
    EntityInstanceObject(const std::string& name, host::GameObject* instance, IEntityHelper* helper)
        : m_Helper(helper) {
        Initialize(name, instance);
    }
    // Stays null until Show links it, so a record whose entity could not be created is released
    // without touching one.
    IEntity* entity = nullptr;
    // The flag is cleared before the helper runs, because releasing the instance may destroy the
    // entity too.
    void Release(bool isShutdown) override {
        if (entity) entity->m_Managed = false;
        if (m_Helper) m_Helper->ReleaseEntity(static_cast<host::GameObject*>(Target()));
    }

private:
    IEntityHelper* m_Helper;
};

// The shared pointer is stored as a weak one, so a group does not keep its pool alive.
EntityGroup::EntityGroup(EntityManager* manager, std::string name, std::shared_ptr<ObjectPoolBase> pool,
                         host::GameObject* node)
    : m_Manager(manager), m_Name(std::move(name)), m_Pool(pool), m_Node(node) {}

// Reports 0 once the pool is gone, as do the two getters below.
float EntityGroup::InstanceAutoReleaseInterval() const {
    auto p = Pool();
    return p ? p->AutoReleaseInterval() : 0.0f;
}
int32_t EntityGroup::InstanceCapacity() const {
    auto p = Pool();
    return p ? p->Capacity() : 0;
}
float EntityGroup::InstanceExpireTime() const {
    auto p = Pool();
    return p ? p->ExpireTime() : 0.0f;
}

IEntity* EntityGroup::GetEntity(int32_t entityId) const {
    for (IEntity* e : m_Entities)
        if (e && e->Id() == entityId) return e;
    return nullptr;
}

IEntity* EntityGroup::GetEntity(std::string_view entityAssetName) const {
    for (IEntity* e : m_Entities)
        if (e && e->EntityAssetName() == entityAssetName) return e;
    return nullptr;
}

std::vector<IEntity*> EntityGroup::GetEntities(std::string_view entityAssetName) const {
    std::vector<IEntity*> out;
    for (IEntity* e : m_Entities)
        if (e && e->EntityAssetName() == entityAssetName) out.push_back(e);
    return out;
}

std::vector<IEntity*> EntityGroup::GetAllEntities() const {
    std::vector<IEntity*> out;
    out.reserve(m_Count);
    for (IEntity* e : m_Entities)
        if (e) out.push_back(e);
    return out;
}

// Walks by index and rereads the size, so f may add entities without invalidating the walk. Slots
// nulled during a tick are skipped.
void EntityGroup::ForEachEntity(const std::function<bool(IEntity*)>& f) const {
    for (size_t i = 0; i < m_Entities.size(); ++i)
        if (IEntity* e = m_Entities[i]; e && !f(e)) return;
}

void EntityGroup::AddEntity(IEntity* entity) {
    m_Entities.push_back(entity);
    ++m_Count;
}

// Erasing during a tick would shift later entities under the walking index. With A, B, C shown, if
// A's update hides B, slot 1 becomes null and C is still ticked at slot 2. The count drops at
// once, so EntityCount is right before the list is compacted.
bool EntityGroup::RemoveEntity(IEntity* entity) {
    // Hides mostly take recent entities: search from the end.
    for (size_t i = m_Entities.size(); i-- > 0;) {
        if (m_Entities[i] != entity) continue;
        --m_Count;
        if (m_Updating > 0) {
            m_Entities[i] = nullptr;
            m_NeedsCompact = true;
        } else {
            m_Entities.erase(m_Entities.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return true;
    }
    return false;
}

// Runs only when no tick is walking the list, since it moves the entries.
void EntityGroup::Compact() {
    std::erase(m_Entities, nullptr);
    m_NeedsCompact = false;
}

void EntityGroup::Update(float elapseSeconds, float realElapseSeconds) {
    const size_t n = m_Entities.size();  // entities shown by the tick wait for the next one
    // While this is above zero removals only null their slot, so the list cannot shrink below n.
    ++m_Updating;
    try {
        for (size_t i = 0; i < n; ++i)
            if (IEntity* e = m_Entities[i]) e->OnUpdate(elapseSeconds, realElapseSeconds);
    } catch (...) {
        // The counter must also come down when an update throws, or later removals would go on
        // leaving null slots.
        if (--m_Updating == 0 && m_NeedsCompact) Compact();
        throw;
    }
    if (--m_Updating == 0 && m_NeedsCompact) Compact();
}

EntityManager::~EntityManager() {
    ReleaseLinks();
}

// Hidden entities have left their group but wait in the queue, so both lists are walked. The
// entity hooks are not called here.
void EntityManager::ReleaseLinks() {
    for (EntityGroup* g : m_GroupOrder)
        for (IEntity* e : g->m_Entities)
            if (e) e->m_Managed = false;
    for (IEntity* e : m_RecycleEntities) e->m_Managed = false;
}

int32_t EntityManager::EntityCount() const {
    int32_t n = 0;
    // Entities waiting in the recycle queue are not counted.
    for (EntityGroup* g : m_GroupOrder) n += g->EntityCount();
    return n;
}

void EntityManager::SetObjectPoolManager(IObjectPoolManager* objectPoolManager) {
    if (!objectPoolManager) throw GameFrameException("Object pool manager is invalid.");
    m_ObjectPoolManager = objectPoolManager;
}

// Null is accepted here; showing an entity then throws in CheckedGroup.
void EntityManager::SetEntityHelper(IEntityHelper* entityHelper) {
    m_IEntityHelper = entityHelper;
}

bool EntityManager::HasEntityGroup(std::string_view entityGroupName) const {
    return m_EntityGroups.find(entityGroupName) != m_EntityGroups.end();
}

EntityGroup* EntityManager::GetEntityGroup(std::string_view entityGroupName) const {
    auto it = m_EntityGroups.find(entityGroupName);
    return it == m_EntityGroups.end() ? nullptr : it->second.get();
}

bool EntityManager::AddEntityGroup(std::string entityGroupName, float instanceAutoReleaseInterval,
                                   int32_t instanceCapacity, float instanceExpireTime,
                                   host::GameObject* groupNode) {
    if (entityGroupName.empty()) throw GameFrameException("Entity group name is invalid.");
    if (!m_ObjectPoolManager) throw GameFrameException("You must set Object pool manager");
    // Tested before the pool is made, so a repeated call leaves the existing group and its pool
    // settings as they are.
    if (HasEntityGroup(entityGroupName)) return false;
    auto pool = m_ObjectPoolManager->CreateSingleSpawnObjectPool(
        Text::Format("Entity Instance Pool ({0})", entityGroupName), instanceAutoReleaseInterval,
        instanceCapacity, instanceExpireTime, 0);
    auto group = std::make_unique<EntityGroup>(this, entityGroupName, std::move(pool), groupNode);
    // The raw pointer stays valid when the unique_ptr moves into the map, because the group itself
    // does not move.
    m_GroupOrder.push_back(group.get());
    m_EntityGroups.emplace(std::move(entityGroupName), std::move(group));
    return true;
}

IEntity* EntityManager::GetEntity(int32_t entityId) const {
    for (EntityGroup* g : m_GroupOrder)
        if (IEntity* e = g->GetEntity(entityId)) return e;
    return nullptr;
}

std::vector<IEntity*> EntityManager::GetAllLoadedEntities() const {
    std::vector<IEntity*> out;
    for (EntityGroup* g : m_GroupOrder)
        for (IEntity* e : g->m_Entities)
            if (e) out.push_back(e);
    return out;
}

// Shared entry check of both show calls; it throws before an id is used up.
EntityGroup* EntityManager::CheckedGroup(std::string_view entityGroupName) const {
    if (!m_ObjectPoolManager) throw GameFrameException("You must set Object pool manager");
    if (!m_IEntityHelper) throw GameFrameException("You must set Entity helper");
    EntityGroup* group = GetEntityGroup(entityGroupName);
    if (!group) throw GameFrameException(Text::Format("Entity group '{0}' is not exist.", entityGroupName));
    return group;
}

// Registers the instance as already spawned, which is why the failure paths in Show must unspawn
// it. A null instance gets no record and is left for Show to reject.
EntityInstanceObject* EntityManager::Register(ObjectPoolBase& pool, const std::string& entityAssetName,
                                              host::GameObject* instance) {
    if (!instance) return nullptr;
    auto record = std::make_unique<EntityInstanceObject>(entityAssetName, instance, m_IEntityHelper);
    EntityInstanceObject* raw = record.get();
    pool.Register(std::move(record), true);
    return raw;
}

IEntity* EntityManager::ShowEntity(const std::string& entityAssetName, std::string_view entityGroupName,
                                   const EntityAsset& entityAsset, void* userData) {
    EntityGroup* group = CheckedGroup(entityGroupName);
    std::shared_ptr<ObjectPoolBase> pool = group->Pool();
    if (!pool) throw GameFrameException(Text::Format("Entity group '{0}' is not exist.", entityGroupName));
    // The id is taken before the instance is known to be usable. If the show with id 5 fails, the
    // next one gets 6.
    const int32_t entityId = ++m_Serial;
    host::GameObject* instance = nullptr;
    EntityInstanceObject* record = nullptr;
    bool isNewInstance = false;
    // For a reused instance record stays null, since its pool record was linked to the entity when
    // it was first shown.
    if (ObjectBase* pooled = pool->Spawn(entityAssetName)) {
        instance = static_cast<host::GameObject*>(pooled->Target());
    } else {
        instance = m_IEntityHelper->InstantiateEntity(entityAssetName, entityAsset, group->Node());
        isNewInstance = true;
        record = Register(*pool, entityAssetName, instance);
    }
    return Show(entityId, entityAssetName, group, instance, record, isNewInstance, userData);
}

// Skips the search for a free instance, but the given one joins the pool and can be spawned under
// this asset name after it is recycled.
IEntity* EntityManager::ShowEntityInstance(const std::string& entityAssetName,
                                           std::string_view entityGroupName, host::GameObject* instance,
                                           void* userData) {
    EntityGroup* group = CheckedGroup(entityGroupName);
    std::shared_ptr<ObjectPoolBase> pool = group->Pool();
    if (!pool) throw GameFrameException(Text::Format("Entity group '{0}' is not exist.", entityGroupName));
    const int32_t entityId = ++m_Serial;
    EntityInstanceObject* record = Register(*pool, entityAssetName, instance);
    return Show(entityId, entityAssetName, group, instance, record, true, userData);
}

IEntity* EntityManager::Show(int32_t entityId, const std::string& entityAssetName, EntityGroup* group,
                             host::GameObject* instance, EntityInstanceObject* record, bool isNewInstance,
                             void* userData) {
    std::shared_ptr<ObjectPoolBase> pool = group->Pool();
    IEntity* entity = m_IEntityHelper->CreateEntity(instance, group, userData);
    if (!entity) {
        // Unspawning before the throw keeps a failed instance from counting as in use.
        if (instance && pool) pool->Unspawn(instance);
        throw GameFrameException("Can not create entity in entity helper.");
    }
    if (record) record->entity = entity;
    entity->m_Managed = true;
    try {
        entity->OnInit(entityId, entityAssetName, group, isNewInstance, userData);
    } catch (...) {
        // The instance goes back to the pool unshown, so the pool never keeps it in use.
        instance->SetActive(false);
        if (pool && pool->IsSpawned(instance)) pool->Unspawn(instance);
        throw;
    }
    // Added before OnShow, so the hook can already find the entity or hide it.
    group->AddEntity(entity);
    entity->OnShow(userData);
    return entity;
}

void EntityManager::HideEntity(IEntity* entity, void* userData) {
    if (!entity) throw GameFrameException("Entity is invalid.");
    EntityGroup* group = entity->GetEntityGroup();
    if (!group) throw GameFrameException("Entity group is invalid.");
    // An entity that is already hidden fails this lookup, so it is not queued for recycling twice.
    if (!group->GetEntity(entity->Id())) {
        Log::Warning("Can not find entity '{0}'.", entity->Id());
        return;
    }
    InternalHideEntity(entity, userData);
}

// OnHide runs while the entity is still in its group. During shutdown the work ends after removal,
// because the pools are about to be destroyed and nothing needs recycling.
void EntityManager::InternalHideEntity(IEntity* entity, void* userData) {
    entity->OnHide(m_IsShutdown, userData);
    EntityGroup* group = entity->GetEntityGroup();
    if (!group) throw GameFrameException("Entity group is invalid.");
    group->RemoveEntity(entity);
    if (m_IsShutdown) return;
    if (m_IEntityHelper) m_IEntityHelper->ReparentToGroup(entity->Handle(), group);
    m_RecycleEntities.push_back(entity);
}

void EntityManager::HideAllLoadedEntities(void* userData) {
    // A hook may hide other entities (a carrier its load): each is hidden once.
    for (IEntity* e : GetAllLoadedEntities())
        if (EntityGroup* g = e->GetEntityGroup(); g && g->GetEntity(e->Id())) InternalHideEntity(e, userData);
}

// Drops the entity from queue, group and pool without calling OnHide or OnRecycle.
void EntityManager::ForgetEntity(IEntity* entity) {
    if (!entity) return;
    entity->m_Managed = false;
    std::erase(m_RecycleEntities, entity);
    for (EntityGroup* g : m_GroupOrder) {
        if (!g->RemoveEntity(entity)) continue;
        break;
    }
    // Only pointers are compared: the instance may be half destroyed already.
    for (EntityGroup* g : m_GroupOrder)
        if (auto pool = g->Pool(); pool && pool->Forget(entity->Handle())) break;
}

void EntityManager::Update(float elapseSeconds, float realElapseSeconds) {
    // Each entity is popped before its hook runs, so the hook may change the queue; entities it
    // hides are recycled in this same loop. Unspawn comes after OnRecycle, so the instance is not
    // free for reuse until the hook is done.
    while (!m_RecycleEntities.empty()) {
        IEntity* entity = m_RecycleEntities.front();
        m_RecycleEntities.pop_front();
        entity->OnRecycle();
        if (auto pool = entity->GetEntityGroup()->Pool()) pool->Unspawn(entity->Handle());
    }
    for (size_t i = 0; i < m_GroupOrder.size(); ++i)
        m_GroupOrder[i]->Update(elapseSeconds, realElapseSeconds);
}

void EntityManager::ShutdownEntities() {
    // The flag makes the hides pass true to OnHide and skip the queue. Restoring it lets the
    // manager be used again when only the entities are shut down.
    const bool wasShutdown = m_IsShutdown;
    m_IsShutdown = true;
    HideAllLoadedEntities();
    m_IsShutdown = wasShutdown;
    // Must come before the lists are cleared, since it finds the entities through them.
    ReleaseLinks();
    m_RecycleEntities.clear();
    // Pools go with their groups; their records destroy the instances through the helper.
    for (EntityGroup* g : m_GroupOrder)
        if (auto pool = g->Pool(); pool && m_ObjectPoolManager)
            m_ObjectPoolManager->DestroyObjectPool(pool->Name());
    // Dropped before the map, which owns the groups these pointers refer to.
    m_GroupOrder.clear();
    m_EntityGroups.clear();
}

void EntityManager::Shutdown() {
    ShutdownEntities();
    // Set for good this time, unlike in ShutdownEntities. With the helper gone, later show calls
    // throw.
    m_IsShutdown = true;
    m_IEntityHelper = nullptr;
}

}  // namespace GameFrame
