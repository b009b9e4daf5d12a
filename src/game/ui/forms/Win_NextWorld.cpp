// Win_NextWorld: enter moves on to the next world.
#include "game/ui/forms/Win_NextWorld.h"

#include "framework/components/EventComponent.h"
#include "framework/components/procedure/ProcedureEvents.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "host/assets/ComponentRegistry.h"

// A prompt with one button of its own, whose click goes through ChangeProcedureNow; that helper,
// which the new-world window uses too, finds a procedure by its registered type name and fires the
// change event.
GAMEFRAME_REGISTER_TYPE(Win_NextWorld, "Win_NextWorld", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(Win_NextWorldBind, "Win_NextWorldBind");

void ChangeProcedureNow(std::string_view procedureTypeName) {
    const GameFrame::Type* type = GameFrame::Type::Find(procedureTypeName);
    if (!type) {
        GameFrame::Log::Error("procedure type '{0}' is not registered; the procedure does not change",
                              procedureTypeName);
        return;
    }
    // FireNow delivers the event within this call, so the change may already have been handled
    // when the calling click handler continues. Without an event component nothing happens.
    if (GameFrame::EventComponent* events = Lauch::Event())
        events->FireNow(nullptr, GameFrame::ChangeProcedureEventArg::Create(type));
}

void Win_NextWorld::OnClick(const std::string& name, host::ui::Button* button) {
    if (name == "btnEnter")
        ChangeProcedureNow("ProcedureTransition");
    else
        UIFormLogicBindBehaviour<Win_NextWorldBind>::OnClick(name, button);
}
