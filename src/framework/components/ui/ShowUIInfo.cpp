// ShowUIInfo: creation and the logic factory.
#include "framework/components/ui/ShowUIInfo.h"

#include "framework/components/ui/UIFormLogic.h"

namespace GameFrame {

// Carries a form's logic type, factory and user data to where the logic is made. Create sets all
// three on a pooled object, and Clear drops them again.
GAMEFRAME_REGISTER_TYPE(ShowUIInfo, "GameFrame.ShowUIInfo", IReference);

ShowUIInfo* ShowUIInfo::Create(const Type* uiLogicType, LogicFactory createLogic, void* userData) {
    ShowUIInfo* info = ReferencePool::Acquire<ShowUIInfo>();
    info->m_UILogicType = uiLogicType;
    info->m_CreateLogic = createLogic;
    info->m_UserData = userData;
    return info;
}

std::unique_ptr<UIFormLogic> ShowUIInfo::MakeLogic() const {
    // The factory wins over the type; with neither set the result is null.
    if (m_CreateLogic) return std::unique_ptr<UIFormLogic>(m_CreateLogic());
    return m_UILogicType ? m_UILogicType->CreateInstance<UIFormLogic>() : nullptr;
}

void ShowUIInfo::Clear() {
    m_UILogicType = nullptr;
    m_CreateLogic = nullptr;
    m_UserData = nullptr;
}

}  // namespace GameFrame
