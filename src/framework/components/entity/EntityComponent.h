// EntityComponent: the scene's handle on the entity manager.
//
// Groups are named after their logic type (AddEntityGroup<WorldEntity>(...)
// makes the group "WorldEntity") and get a node "Entity Group - {0}" under
// the component's instance root ("Entity Instances"). ShowEntity<T> shows an
// entity of logic T in T's group from a template object or prefab, taking a
// pooled instance of that asset name when one is free, and returns the
// logic; ShowEntityFormConfig<T> finds the template in the entity table by
// the row whose Name is the config name (the asset name by default) and
// logs "EntitiesConfigInfo is null,configName:" and the name when there is
// none. Lookups yield shown entities of T's group in order of showing.
//
// userData is the caller's show parameter, handed to the logic as it is.
// When the component's object goes away every entity is hidden and the
// groups and their pools are dropped. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/components/GameFrameComponent.h"
#include "framework/components/entity/Entity.h"
#include "framework/components/entity/EntityLogic.h"
#include "framework/components/entity/ShowEntityInfo.h"
#include "framework/core/EntityManager.h"
#include "framework/core/GameFrameEntry.h"

namespace GameFrame {

class DefaultEntityHelper;

class EntityComponent : public GameFrameComponent {
public:
    EntityComponent();
    ~EntityComponent() override;

    int32_t EntityCount() { return m_EntityManager->EntityCount(); }
    int32_t EntityGroupCount() { return m_EntityManager->EntityGroupCount(); }
    host::GameObject* InstanceRoot() const { return m_InstanceRoot; }
    IEntityManager* Manager() { return m_EntityManager.Get(); }

    // The group name of logic type T.
    template <class T>
    static std::string GroupName() {
        return std::string(Type::Of<T>()->Name());
    }

    template <class T>
    bool AddEntityGroup(float autoReleaseInterval, int32_t capacity, float expireTime) {
        return AddEntityGroup(GroupName<T>(), autoReleaseInterval, capacity, expireTime);
    }
    bool AddEntityGroup(const std::string& entityGroupName, float autoReleaseInterval, int32_t capacity,
                        float expireTime, host::GameObject* groupRoot = nullptr);
    bool HasEntityGroup(std::string_view entityGroupName) {
        return m_EntityManager->HasEntityGroup(entityGroupName);
    }
    EntityGroup* GetEntityGroup(std::string_view entityGroupName) {
        return m_EntityManager->GetEntityGroup(entityGroupName);
    }

    template <class T>
    T* ShowEntity(const std::string& entityAssetName, const host::GameObject* entityObj,
                  void* userData = nullptr, host::GameObject* parent = nullptr) {
        return As<T>(Show(entityAssetName, GroupName<T>(), EntityAsset{entityObj, nullptr},
                          ShowEntityInfo::Create<T>(userData, parent)));
    }
    template <class T>
    T* ShowEntity(const std::string& entityAssetName, std::shared_ptr<const host::Prefab> prefab,
                  void* userData = nullptr, host::GameObject* parent = nullptr) {
        return As<T>(Show(entityAssetName, GroupName<T>(), EntityAsset{nullptr, std::move(prefab)},
                          ShowEntityInfo::Create<T>(userData, parent)));
    }
    template <class T>
    T* ShowEntityFormConfig(const std::string& entityAssetName, void* userData = nullptr,
                            host::GameObject* parent = nullptr) {
        return ShowEntityFormConfig<T>(entityAssetName, entityAssetName, userData, parent);
    }
    template <class T>
    T* ShowEntityFormConfig(const std::string& entityAssetName, const std::string& configName, void* userData,
                            host::GameObject* parent = nullptr) {
        std::shared_ptr<const host::Prefab> prefab = ConfigTemplate(configName);
        if (!prefab) return nullptr;
        return ShowEntity<T>(entityAssetName, std::move(prefab), userData, parent);
    }
    // Shows an existing scene object as the instance (no copy).
    template <class T>
    T* AddEntityAndShow(const std::string& entityAssetName, host::GameObject* entityObj,
                        void* userData = nullptr) {
        ShowEntityInfo* info = ShowEntityInfo::Create<T>(userData);
        return As<T>(ShowInstance(entityAssetName, GroupName<T>(), entityObj, info));
    }

    // The same by the logic's registered type (its group is named after it),
    // for logics this code does not know; nullptr without a type.
    EntityLogic* AddEntityAndShow(const std::string& entityAssetName, const Type* logicType,
                                  host::GameObject* entityObj, void* userData = nullptr);

    template <class T>
    T* GetEntity(const std::function<bool(T*)>& condition = nullptr) {
        T* found = nullptr;
        ForEach<T>([&](T* logic) {
            if (condition && !condition(logic)) return true;
            found = logic;
            return false;
        });
        return found;
    }
    template <class T>
    T* GetEntity(const std::string& entityAssetName) {
        return GetEntity<T>([&](T* logic) { return logic->Entity()->EntityAssetName() == entityAssetName; });
    }
    template <class T>
    std::vector<T*> GetEntities(const std::function<bool(T*)>& condition = nullptr) {
        std::vector<T*> out;
        ForEach<T>([&](T* logic) {
            if (!condition || condition(logic)) out.push_back(logic);
            return true;
        });
        return out;
    }
    template <class T>
    std::vector<T*> GetEntities(const std::string& entityAssetName) {
        return GetEntities<T>(
            [&](T* logic) { return logic->Entity()->EntityAssetName() == entityAssetName; });
    }

    void HideEntity(Entity* entity, void* userData = nullptr);
    void HideEntity(EntityLogic* entityLogic, void* userData = nullptr);
    template <class T>
    void HideGroupEntity() {
        for (T* logic : GetEntities<T>()) HideEntity(logic);
    }
    template <class T>
    void HideGroupEntity(const std::string& entityAssetName) {
        for (T* logic : GetEntities<T>(entityAssetName)) HideEntity(logic);
    }
    // Hides every shown entity of the named group; nothing when there is no such group.
    void HideGroupEntity(std::string_view entityGroupName);
    void HideAllLoadedEntities() { m_EntityManager->HideAllLoadedEntities(); }

    // The template of an entity table row; nullptr (logged) when the row or its prefab is missing.
    std::shared_ptr<const host::Prefab> ConfigTemplate(const std::string& configName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class T>
    static T* As(IEntity* entity) {
        auto* e = static_cast<Entity*>(entity);
        return e ? dynamic_cast<T*>(e->Logic()) : nullptr;
    }
    template <class T>
    void ForEach(const std::function<bool(T*)>& f) {
        EntityGroup* group = m_EntityManager->GetEntityGroup(GroupName<T>());
        if (!group) return;
        group->ForEachEntity([&](IEntity* e) {
            T* logic = dynamic_cast<T*>(static_cast<Entity*>(e)->Logic());
            return !logic || f(logic);
        });
    }
    IEntity* Show(const std::string& entityAssetName, const std::string& groupName, const EntityAsset& asset,
                  ShowEntityInfo* info);
    IEntity* ShowInstance(const std::string& entityAssetName, const std::string& groupName,
                          host::GameObject* instance, ShowEntityInfo* info);

    ModuleRef<IEntityManager> m_EntityManager;
    std::unique_ptr<DefaultEntityHelper> m_EntityHelper;
    host::GameObject* m_InstanceRoot = nullptr;
};

}  // namespace GameFrame
