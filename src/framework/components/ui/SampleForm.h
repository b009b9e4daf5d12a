// SampleForm: a small dialog that shows how a form, its layout and its binding fit.
//
// Layout: assets/UI/SampleForm.json (a blocking Modal window with a title,
// an OK button wired as Custom and a close button wired as Close), listed in
// the UI form table as "GameFrame.SampleForm". The game does not open it;
// tools and tests do. Each click is logged at Info level as
// "SampleForm OnClick: {0}" and remembered in clicks.
#pragma once

#include <string>
#include <vector>

#include "framework/components/ui/UIFormBindBehaviour.h"

namespace host::ui {
class Text;
}

namespace GameFrame {

// The binding of SampleForm.json.
class SampleFormBind : public UIBindView {
public:
    host::ui::Text* lb_Title = nullptr;
    host::ui::Button* btn_Ok = nullptr;
    host::ui::Button* btn_Close = nullptr;

protected:
    void BindWidgets() override;
};

class SampleForm : public UIFormLogicBindBehaviour<SampleFormBind> {
public:
    std::vector<std::string> clicks;
    int opens = 0;
    void OnOpen(void* userData) override;
    void OnClick(const std::string& name, host::ui::Button* button) override;
};

}  // namespace GameFrame
