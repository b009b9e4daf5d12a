// UIFormBindBehaviour: form logics with a generated binding.
//
// UIFormLogicBindBehaviour<T>: when the logic initialises it finds the
// binding T on the form (m_Bind), resolves it and wires its buttons: each
// Custom button's click counts a press for the pacing hook and calls
// OnClick(name, button) with the button object's name (the base logs
// "有按钮被响应但是方法没有被重写:" and the name); each Close button's click
// calls CloseForm(). UIFormLoginBindAndDataBehaviour<T, TData> also keeps
// Data, the open parameter taken as a TData at each open (the caller passes
// a TData*). Overrides call the base hook first. Main thread only.
#pragma once

#include <string>

#include "framework/components/ui/ButtonDispatch.h"
#include "framework/components/ui/UIBindView.h"
#include "framework/components/ui/UIFormLogic.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "host/core/GameObject.h"

namespace host::ui {
class Button;
}

namespace GameFrame {

template <class T>
class UIFormLogicBindBehaviour : public UIFormLogic {
public:
    T* m_Bind = nullptr;

    void OnInit(void* userData) override {
        m_Bind = gameObject()->template GetComponentInChildren<T>(true);
        if (!m_Bind) {
            Log::Error("Binding '{0}' is not found on form '{1}'.", Type::Of<T>()->FullName(), Name());
            return;
        }
        m_Bind->Resolve();
        m_Bind->InitButton();
        ButtonDispatch::Wire(
            *m_Bind, this, ButtonDispatch::Pacing::Counted,
            [this](const std::string& name, host::ui::Button* button) { OnClick(name, button); },
            [this] { CloseForm(); });
    }
    virtual void OnClick(const std::string& name, host::ui::Button* button) {
        ButtonDispatch::LogUnhandledClick(name);
    }
};

template <class T, class TData>
class UIFormLoginBindAndDataBehaviour : public UIFormLogicBindBehaviour<T> {
public:
    TData* Data = nullptr;
    void OnOpen(void* userData) override { Data = static_cast<TData*>(userData); }
    void OnClose() override { Data = nullptr; }
};

}  // namespace GameFrame
