// ShowEntityInfo: the show parameters the entity component hands to the manager.
//
// EntityLogicType is the logic to attach (CreateLogic makes one; without it
// the type registry's factory is used), UserData the caller's show parameter
// passed on to the logic as it is, Parent the optional parent of the
// instance. Pooled: the component takes one for each show and gives it back
// when the show returns.
#pragma once

#include <memory>

#include "framework/core/ReferencePool.h"
#include "framework/core/Type.h"

namespace host {
class GameObject;
}

namespace GameFrame {

class EntityLogic;

class ShowEntityInfo final : public IReference {
public:
    using LogicFactory = EntityLogic* (*)();

    const Type* EntityLogicType = nullptr;
    LogicFactory CreateLogic = nullptr;
    void* UserData = nullptr;
    host::GameObject* Parent = nullptr;

    static ShowEntityInfo* Create(const Type* entityLogicType, LogicFactory createLogic, void* userData,
                                  host::GameObject* parent = nullptr);
    template <class T>
    static ShowEntityInfo* Create(void* userData, host::GameObject* parent = nullptr) {
        return Create(
            Type::Of<T>(), [] { return static_cast<EntityLogic*>(new T()); }, userData, parent);
    }
    // A logic of EntityLogicType; nullptr when it cannot be made.
    std::unique_ptr<EntityLogic> MakeLogic() const;
    void Clear() override;
};

}  // namespace GameFrame
