// Entity: attaching the logic and forwarding the manager's calls.
#include "framework/components/entity/Entity.h"

#include <exception>
#include <typeinfo>

#include "framework/components/entity/EntityLogic.h"
#include "framework/components/entity/ShowEntityInfo.h"
#include "framework/core/GameFrameException.h"
#include "framework/core/GameFrameLog.h"
#include "host/core/GameObject.h"

namespace GameFrame {

// Ties one pooled scene instance to the logic object that gives it behaviour, and passes lifecycle
// calls on to that logic. OnInit runs for a new or reused instance and settles which logic is
// attached; the show, update, hide and recycle calls then go to it. Record and logic point at each
// other, so whichever goes first has to clear the other's pointer.
GAMEFRAME_REGISTER_TYPE(Entity, "GameFrame.Entity");

Entity::~Entity() {
    if (m_EntityLogic) m_EntityLogic->m_Entity = nullptr;
    if (m_Managed && m_EntityGroup) m_EntityGroup->Manager()->ForgetEntity(this);
}

// The pointer is compared first because a replaced logic is destroyed late: when it reports in,
// m_EntityLogic may already hold its successor, which must stay.
void Entity::LogicGone(EntityLogic* logic) {
    if (m_EntityLogic == logic) m_EntityLogic = nullptr;
}

void Entity::OnInit(int32_t entityId, const std::string& entityAssetName, EntityGroup* entityGroup,
                    bool isNewInstance, void* userData) {
    m_Id = entityId;
    m_EntityAssetName = entityAssetName;
    // A reused instance keeps the group from its first OnInit, and a different group throws before
    // the logic is touched.
    if (isNewInstance)
        m_EntityGroup = entityGroup;
    else if (m_EntityGroup != entityGroup)
        throw GameFrameException("Entity group is inconsistent for non-new-instance entity.");

    auto* info = static_cast<ShowEntityInfo*>(userData);
    const Type* logicType = info ? info->EntityLogicType : nullptr;
    if (!logicType) throw GameFrameException("Entity logic type is invalid.");
    // typeid gives the exact dynamic type, so a logic derived from the requested type is replaced
    // too.
    if (m_EntityLogic && Type::Of(typeid(*m_EntityLogic)) != logicType) {
        // Another logic type: the old one goes (at the end of the frame), the new one takes over now.
        EntityLogic* old = m_EntityLogic;
        m_EntityLogic = nullptr;
        old->m_Entity = nullptr;
        old->OnReplaced();
        host::Destroy(old);
    }
    if (!m_EntityLogic) {
        std::unique_ptr<EntityLogic> logic = info->MakeLogic();
        if (!logic) throw GameFrameException("Entity logic type is invalid.");
        // Take the raw pointer before the move, which leaves the unique_ptr empty; the GameObject
        // owns the logic from then on.
        m_EntityLogic = logic.get();
        gameObject()->AddComponent(std::move(logic));
    }
    m_EntityLogic->InternalInit(this, info->UserData);
}

// Logic, group and asset name stay, so the next OnInit can check the group and reuse the logic.
void Entity::OnRecycle() {
    if (m_EntityLogic) m_EntityLogic->OnRecycle();
    m_Id = 0;
}

void Entity::OnShow(void* userData) {
    if (!m_EntityLogic) return;
    auto* info = static_cast<ShowEntityInfo*>(userData);
    try {
        m_EntityLogic->InternalShow(info ? info->UserData : nullptr);
    } catch (const std::exception& e) {
        Log::Error("Entity '[{0}]{1}' OnShow with exception '{2}'.", m_Id, m_EntityAssetName, e.what());
    } catch (...) {
        Log::Error("Entity '[{0}]{1}' OnShow with exception '{2}'.", m_Id, m_EntityAssetName,
                   "unknown exception");
    }
}

// Unlike in OnShow, userData is passed on as it is, not unpacked from a ShowEntityInfo.
void Entity::OnHide(bool isShutdown, void* userData) {
    if (m_EntityLogic) m_EntityLogic->InternalHide(isShutdown, userData);
}

void Entity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (m_EntityLogic) m_EntityLogic->OnUpdate(elapseSeconds, realElapseSeconds);
}

}  // namespace GameFrame
