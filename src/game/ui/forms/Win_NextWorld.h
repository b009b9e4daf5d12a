// Win_NextWorld: the prompt shown once every building of a world is finished.
//
// Opened by play when the last building finishes, or at start for a world
// that is already complete. "btnEnter" changes at once to the transition
// procedure, which moves on to the next world. Layout:
// assets/UI/Win_NextWorld.json. Main thread only.
#pragma once

#include <string_view>

#include "framework/components/ui/UIFormBindBehaviour.h"

// The binding of Win_NextWorld.json (no widgets of its own).
class Win_NextWorldBind final : public GameFrame::UIBindView {};

class Win_NextWorld final : public GameFrame::UIFormLogicBindBehaviour<Win_NextWorldBind> {
public:
    void OnClick(const std::string& name, host::ui::Button* button) override;
};

// Fires, at once, the change to the procedure of that full type name; an
// unknown name is logged as an error and changes nothing.
void ChangeProcedureNow(std::string_view procedureTypeName);
