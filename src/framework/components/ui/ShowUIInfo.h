// ShowUIInfo: the open parameters the UI component hands to the manager.
//
// m_UILogicType is the form logic to attach (m_CreateLogic makes one;
// without it the type registry's factory is used), m_UserData the caller's
// open parameter passed on to the logic as it is. Pooled: the component
// takes one for each open and gives it back when the open returns.
#pragma once

#include <memory>

#include "framework/core/ReferencePool.h"
#include "framework/core/Type.h"

namespace GameFrame {

class UIFormLogic;

class ShowUIInfo final : public IReference {
public:
    using LogicFactory = UIFormLogic* (*)();

    const Type* m_UILogicType = nullptr;
    LogicFactory m_CreateLogic = nullptr;
    void* m_UserData = nullptr;

    static ShowUIInfo* Create(const Type* uiLogicType, LogicFactory createLogic, void* userData);
    template <class T>
    static ShowUIInfo* Create(void* userData) {
        return Create(
            Type::Of<T>(), [] { return static_cast<UIFormLogic*>(new T()); }, userData);
    }
    std::unique_ptr<UIFormLogic> MakeLogic() const;
    void Clear() override;
};

}  // namespace GameFrame
