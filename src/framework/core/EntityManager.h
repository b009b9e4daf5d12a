// EntityManager: shows, hides, pools and ticks the entities of the world.
//
// An entity is a scene object instance with a logic attached (IEntity is
// the per-instance record, served by the Entity component). Entities live in
// named groups; each group has an object pool of instances (one spawner per
// instance) with its own release settings. ShowEntity hands out ids 1, 2,
// 3, ... in order of showing (never reused), takes a free pooled instance of
// the asset name or makes one through the entity helper, initialises it
// (once per instance) and shows it. HideEntity hides it at once and queues
// it; its instance returns to the pool at the next tick, so an instance
// hidden and shown again within one frame is not reused. The tick first
// recycles the queue, then calls OnUpdate of every shown entity, group by
// group in the order the groups were added, entities in order of showing
// (entities shown during the tick are first ticked at the next one).
//
// Ownership: the manager owns its groups; the groups' pools belong to the
// object pool manager (a group holds a weak handle); instances belong to the
// scene and are destroyed through the helper when the pool discards them.
// An instance destroyed by someone else tells the manager (ForgetEntity), so
// the manager never keeps a pointer to a freed object.
// Misuse raises GameFrameException with fixed messages. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/GameFrameModule.h"
#include "framework/core/ObjectPoolManager.h"

namespace host {
class GameObject;
class Prefab;
}  // namespace host

namespace GameFrame {

class EntityGroup;
class EntityManager;
class EntityInstanceObject;

// A template an instance is made from: an object to copy or a loaded prefab.
struct EntityAsset {
    const host::GameObject* object = nullptr;
    std::shared_ptr<const host::Prefab> prefab;
    bool Valid() const { return object || prefab; }
};

// The per-instance record the manager drives.
class IEntity {
public:
    virtual ~IEntity() = default;
    virtual int32_t Id() const = 0;
    virtual const std::string& EntityAssetName() const = 0;
    virtual host::GameObject* Handle() const = 0;
    virtual EntityGroup* GetEntityGroup() const = 0;
    virtual void OnInit(int32_t entityId, const std::string& entityAssetName, EntityGroup* entityGroup,
                        bool isNewInstance, void* userData) = 0;
    virtual void OnRecycle() = 0;
    virtual void OnShow(void* userData) = 0;
    virtual void OnHide(bool isShutdown, void* userData) = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;

protected:
    friend class EntityManager;
    friend class EntityInstanceObject;
    // Whether the manager still knows this record (cleared when it lets go).
    bool m_Managed = false;
};

class IEntityHelper {
public:
    virtual ~IEntityHelper() = default;
    // A new instance of the template under parent; nullptr (logged) on failure.
    virtual host::GameObject* InstantiateEntity(const std::string& entityAssetName,
                                                const EntityAsset& entityAsset, host::GameObject* parent) = 0;
    // The record of an instance, parented as the show parameters say; nullptr
    // (logging "Entity instance is invalid.") without an instance.
    virtual IEntity* CreateEntity(host::GameObject* entityInstance, EntityGroup* entityGroup,
                                  void* userData) = 0;
    // Moves a hidden instance back under its group's node.
    virtual void ReparentToGroup(host::GameObject* entityInstance, EntityGroup* entityGroup) = 0;
    virtual void ReleaseEntity(host::GameObject* entityInstance) = 0;
};

class EntityGroup {
public:
    EntityGroup(EntityManager* manager, std::string name, std::shared_ptr<ObjectPoolBase> pool,
                host::GameObject* node);
    EntityGroup(const EntityGroup&) = delete;
    EntityGroup& operator=(const EntityGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    // The parent node of the group's instances ("Entity Group - {0}").
    host::GameObject* Node() const { return m_Node; }
    EntityManager* Manager() const { return m_Manager; }
    // nullptr once the object pool manager has shut down.
    std::shared_ptr<ObjectPoolBase> Pool() const { return m_Pool.lock(); }
    float InstanceAutoReleaseInterval() const;
    int32_t InstanceCapacity() const;
    float InstanceExpireTime() const;

    int32_t EntityCount() const { return static_cast<int32_t>(m_Count); }
    bool HasEntity(int32_t entityId) const { return GetEntity(entityId) != nullptr; }
    bool HasEntity(std::string_view entityAssetName) const { return GetEntity(entityAssetName) != nullptr; }
    IEntity* GetEntity(int32_t entityId) const;
    // The first shown entity of that asset name, in order of showing.
    IEntity* GetEntity(std::string_view entityAssetName) const;
    std::vector<IEntity*> GetEntities(std::string_view entityAssetName) const;
    // Shown entities in order of showing.
    std::vector<IEntity*> GetAllEntities() const;
    // Calls f for each shown entity in order of showing until it returns false.
    void ForEachEntity(const std::function<bool(IEntity*)>& f) const;

private:
    friend class EntityManager;
    void AddEntity(IEntity* entity);
    bool RemoveEntity(IEntity* entity);
    void Update(float elapseSeconds, float realElapseSeconds);
    void Compact();

    EntityManager* m_Manager;
    std::string m_Name;
    std::weak_ptr<ObjectPoolBase> m_Pool;
    host::GameObject* m_Node;
    // In order of showing; removed entries are nulled while a tick walks the list.
    std::vector<IEntity*> m_Entities;
    size_t m_Count = 0;
    int m_Updating = 0;
    bool m_NeedsCompact = false;
};

class IEntityManager {
public:
    virtual ~IEntityManager() = default;
    virtual int32_t EntityCount() const = 0;
    virtual int32_t EntityGroupCount() const = 0;
    virtual void SetObjectPoolManager(IObjectPoolManager* objectPoolManager) = 0;
    virtual void SetEntityHelper(IEntityHelper* entityHelper) = 0;
    virtual bool HasEntityGroup(std::string_view entityGroupName) const = 0;
    virtual EntityGroup* GetEntityGroup(std::string_view entityGroupName) const = 0;
    // Groups in the order they were added.
    virtual std::vector<EntityGroup*> GetAllEntityGroups() const = 0;
    // False (nothing done) when the group exists.
    virtual bool AddEntityGroup(std::string entityGroupName, float instanceAutoReleaseInterval,
                                int32_t instanceCapacity, float instanceExpireTime,
                                host::GameObject* groupNode) = 0;
    virtual bool HasEntity(int32_t entityId) const = 0;
    virtual IEntity* GetEntity(int32_t entityId) const = 0;
    virtual std::vector<IEntity*> GetAllLoadedEntities() const = 0;
    // Shows an entity of the group from the template (see the header comment).
    virtual IEntity* ShowEntity(const std::string& entityAssetName, std::string_view entityGroupName,
                                const EntityAsset& entityAsset, void* userData) = 0;
    // Shows an existing scene object as a new instance of the group (no copy).
    virtual IEntity* ShowEntityInstance(const std::string& entityAssetName, std::string_view entityGroupName,
                                        host::GameObject* instance, void* userData) = 0;
    // Hides a shown entity; one that is not shown is logged and left alone.
    virtual void HideEntity(IEntity* entity, void* userData = nullptr) = 0;
    virtual void HideAllLoadedEntities(void* userData = nullptr) = 0;
    // Hides every entity, drops the queue and every group with its pool.
    virtual void ShutdownEntities() = 0;
    // The instance of this record is being destroyed: forget every reference to it.
    virtual void ForgetEntity(IEntity* entity) = 0;
    virtual int32_t Serial() const = 0;
};

class EntityManager final : public GameFrameModule, public IEntityManager {
public:
    EntityManager() = default;
    ~EntityManager() override;
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    int32_t EntityCount() const override;
    int32_t EntityGroupCount() const override { return static_cast<int32_t>(m_GroupOrder.size()); }
    void SetObjectPoolManager(IObjectPoolManager* objectPoolManager) override;
    void SetEntityHelper(IEntityHelper* entityHelper) override;
    bool HasEntityGroup(std::string_view entityGroupName) const override;
    EntityGroup* GetEntityGroup(std::string_view entityGroupName) const override;
    std::vector<EntityGroup*> GetAllEntityGroups() const override { return m_GroupOrder; }
    bool AddEntityGroup(std::string entityGroupName, float instanceAutoReleaseInterval,
                        int32_t instanceCapacity, float instanceExpireTime,
                        host::GameObject* groupNode) override;
    bool HasEntity(int32_t entityId) const override { return GetEntity(entityId) != nullptr; }
    IEntity* GetEntity(int32_t entityId) const override;
    std::vector<IEntity*> GetAllLoadedEntities() const override;
    IEntity* ShowEntity(const std::string& entityAssetName, std::string_view entityGroupName,
                        const EntityAsset& entityAsset, void* userData) override;
    IEntity* ShowEntityInstance(const std::string& entityAssetName, std::string_view entityGroupName,
                                host::GameObject* instance, void* userData) override;
    void HideEntity(IEntity* entity, void* userData = nullptr) override;
    void HideAllLoadedEntities(void* userData = nullptr) override;
    void ShutdownEntities() override;
    void ForgetEntity(IEntity* entity) override;
    int32_t Serial() const override { return m_Serial; }

private:
    EntityGroup* CheckedGroup(std::string_view entityGroupName) const;
    EntityInstanceObject* Register(ObjectPoolBase& pool, const std::string& entityAssetName,
                                   host::GameObject* instance);
    IEntity* Show(int32_t entityId, const std::string& entityAssetName, EntityGroup* group,
                  host::GameObject* instance, EntityInstanceObject* record, bool isNewInstance,
                  void* userData);
    void InternalHideEntity(IEntity* entity, void* userData);
    void ReleaseLinks();

    std::map<std::string, std::unique_ptr<EntityGroup>, std::less<>> m_EntityGroups;
    std::vector<EntityGroup*> m_GroupOrder;
    std::deque<IEntity*> m_RecycleEntities;
    IObjectPoolManager* m_ObjectPoolManager = nullptr;
    IEntityHelper* m_IEntityHelper = nullptr;
    int32_t m_Serial = 0;
    bool m_IsShutdown = false;
};

}  // namespace GameFrame
