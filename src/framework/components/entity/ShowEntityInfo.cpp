// ShowEntityInfo: creation and the logic factory.
#include "framework/components/entity/ShowEntityInfo.h"

#include "framework/components/entity/EntityLogic.h"

namespace GameFrame {

// Fills a pooled parameter object for one show and makes the logic it describes.
GAMEFRAME_REGISTER_TYPE(ShowEntityInfo, "GameFrame.ShowEntityInfo", IReference);

ShowEntityInfo* ShowEntityInfo::Create(const Type* entityLogicType, LogicFactory createLogic, void* userData,
                                       host::GameObject* parent) {
    ShowEntityInfo* info = ReferencePool::Acquire<ShowEntityInfo>();
    info->EntityLogicType = entityLogicType;
    info->CreateLogic = createLogic;
    info->UserData = userData;
    info->Parent = parent;
    return info;
}

std::unique_ptr<EntityLogic> ShowEntityInfo::MakeLogic() const {
    // The factory wins when both are given; the registered type is used only without one, and with
    // neither the result is nullptr.
    if (CreateLogic) return std::unique_ptr<EntityLogic>(CreateLogic());
    return EntityLogicType ? EntityLogicType->CreateInstance<EntityLogic>() : nullptr;
}

// Puts the fields back to their declared defaults, so a reused object carries no pointer from an
// earlier show.
void ShowEntityInfo::Clear() {
    EntityLogicType = nullptr;
    CreateLogic = nullptr;
    UserData = nullptr;
    Parent = nullptr;
}

}  // namespace GameFrame
