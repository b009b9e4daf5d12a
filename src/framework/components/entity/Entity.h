// Entity: the framework's record on each entity instance.
//
// Added to an instance by the entity helper; the entity manager drives it.
// OnInit attaches the requested logic type (replacing a logic of another
// type; raises "Entity logic type is invalid." without one, and "Entity
// group is inconsistent for non-new-instance entity." for a reused instance
// of another group) and initialises the logic once per instance. OnShow
// catches an exception of the logic and logs "Entity '[{0}]{1}' OnShow with
// exception '{2}'.". The show parameter the manager passes is the
// ShowEntityInfo; the logic gets its UserData.
//
// When the instance is destroyed by anyone but its pool, the record tells
// the manager to forget it (from its destructor, so that also holds for an
// instance that never became active). Owned by its GameObject. Main thread only.
#pragma once

#include <string>

#include "framework/core/EntityManager.h"
#include "host/core/Component.h"

namespace GameFrame {

class EntityLogic;

class Entity final : public host::Behaviour, public IEntity {
public:
    // The entity manager ticks the record (OnUpdate); the scene's phases have nothing for it.
    Entity() {
        SetWantsUpdate(false);
        SetWantsLateUpdate(false);
    }
    ~Entity() override;

    int32_t Id() const override { return m_Id; }
    const std::string& EntityAssetName() const override { return m_EntityAssetName; }
    host::GameObject* Handle() const override { return gameObject(); }
    EntityGroup* GetEntityGroup() const override { return m_EntityGroup; }
    EntityLogic* Logic() const { return m_EntityLogic; }

    void OnInit(int32_t entityId, const std::string& entityAssetName, EntityGroup* entityGroup,
                bool isNewInstance, void* userData) override;
    void OnRecycle() override;
    void OnShow(void* userData) override;
    void OnHide(bool isShutdown, void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // A copy is a fresh record: ids and logic belong to a shown instance only.
    std::unique_ptr<host::Component> Clone() const override { return std::make_unique<Entity>(); }

private:
    friend class EntityLogic;
    void LogicGone(EntityLogic* logic);

    int32_t m_Id = 0;
    std::string m_EntityAssetName;
    EntityGroup* m_EntityGroup = nullptr;
    EntityLogic* m_EntityLogic = nullptr;
};

}  // namespace GameFrame
