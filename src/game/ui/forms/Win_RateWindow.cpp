// Win_RateWindow: yes rates, no closes.
#include "game/ui/forms/Win_RateWindow.h"

#include "game/Lauch.h"
#include "game/data/DailyData.h"
#include "host/assets/ComponentRegistry.h"

// Both buttons close the form, the yes button after calling GoToLike when the data system exists,
// and any other click name is left to the base class.
GAMEFRAME_REGISTER_TYPE(Win_RateWindow, "Win_RateWindow", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(Win_RateWindowBind, "Win_RateWindowBind");

void Win_RateWindow::OnClick(const std::string& name, host::ui::Button* button) {
    if (name == "btnYes") {
        if (DataSystem* system = Lauch::SystemSet()) system->GoToLike();
        CloseForm();
    } else if (name == "btnNo") {
        CloseForm();
    } else {
        UIFormLogicBindBehaviour<Win_RateWindowBind>::OnClick(name, button);
    }
}
