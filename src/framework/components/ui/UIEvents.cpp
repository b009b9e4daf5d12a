// UIEvents: record creation.
#include "framework/components/ui/UIEvents.h"

#include "framework/core/Type.h"

namespace GameFrame {

// Takes a record from Acquire and writes the form's asset name into it before handing it to the
// caller, in the same way for both event types, which are registered here with GameEventArgs.
GAMEFRAME_REGISTER_TYPE(ShowUIOpenEventArg, "GameFrame.ShowUIOpenEventArg", GameEventArgs);
GAMEFRAME_REGISTER_TYPE(ShowUICloseEventArg, "GameFrame.ShowUICloseEventArg", GameEventArgs);

ShowUIOpenEventArg* ShowUIOpenEventArg::Create(const std::string& uiFormAssetName) {
    ShowUIOpenEventArg* e = Acquire();
    e->UIFormAssetName = uiFormAssetName;
    return e;
}

ShowUICloseEventArg* ShowUICloseEventArg::Create(const std::string& uiFormAssetName) {
    ShowUICloseEventArg* e = Acquire();
    e->UIFormAssetName = uiFormAssetName;
    return e;
}

}  // namespace GameFrame
