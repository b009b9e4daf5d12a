// SampleForm: the binding's paths and the logic's clicks.
#include "framework/components/ui/SampleForm.h"

#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace GameFrame {

// Pairs a binding that finds three widgets by path with a form logic that counts its opens and
// records its clicks.
GAMEFRAME_REGISTER_TYPE(SampleForm, "GameFrame.SampleForm", UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(SampleFormBind, "GameFrame.SampleFormBind");

void SampleFormBind::BindWidgets() {
    lb_Title = Bind<host::ui::Text>("Panel/lb_Title");
    btn_Ok = Bind<host::ui::Button>("Panel/btn_Ok");
    btn_Close = Bind<host::ui::Button>("Panel/btn_Close");
}

void SampleForm::OnOpen(void* userData) {
    // The base handles the open first, then it is counted.
    UIFormLogicBindBehaviour<SampleFormBind>::OnOpen(userData);
    ++opens;
}

void SampleForm::OnClick(const std::string& name, host::ui::Button* button) {
    // Holds object names, such as "btn_Ok" for the OK button, repeats included.
    clicks.push_back(name);
    Log::Info("SampleForm OnClick: {0}", name);
}

}  // namespace GameFrame
