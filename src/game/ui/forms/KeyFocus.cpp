// KeyFocus: a remembered button, checked against the top form's live ones.
#include "game/ui/forms/KeyFocus.h"

#include <algorithm>
#include <vector>

#include "framework/components/ui/UIComponent.h"
#include "framework/components/ui/UIForm.h"
#include "framework/components/ui/UIFormLogic.h"
#include "game/Lauch.h"
#include "game/ui/forms/UIFormKeys.h"
#include "host/core/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/PointerEvents.h"

namespace KeyFocus {

namespace {

// A clear blue-white tint: a focused button must be seen from the sofa.
constexpr glm::vec4 kFocusTint{0.72f, 0.86f, 1.0f, 1.0f};

const GameFrame::UIForm* g_form = nullptr;  // compared, never dereferenced unless live
// Set only by Next and not emptied when a form closes, so it may point at a button that is gone.
// Look it up in a fresh Buttons list before using it.
host::ui::Button* g_button = nullptr;

GameFrame::UIForm* TopForm() {
    if (GameFrame::UIForm* dialog = UIFormKeys::TopDialog()) return dialog;
    GameFrame::UIComponent* ui = Lauch::UI();
    return ui ? ui->GetUIForm("Win_MainWindow") : nullptr;
}

// Built anew at each call, so it shows the present state; a missing or hidden form gives an empty
// list.
std::vector<host::ui::Button*> Buttons(const GameFrame::UIForm* form) {
    std::vector<host::ui::Button*> out;
    host::GameObject* root = form ? form->Handle() : nullptr;
    if (!root || !root->activeInHierarchy()) return out;
    root->GetComponentsInChildren<host::ui::Button>(out, false);
    std::erase_if(out, [](host::ui::Button* b) { return !b->isActiveAndEnabled() || !b->IsInteractable(); });
    return out;
}

// Compares addresses only, so b may be a stale pointer.
bool Contains(const std::vector<host::ui::Button*>& list, const host::ui::Button* b) {
    return b && std::find(list.begin(), list.end(), b) != list.end();
}

}  // namespace

host::ui::Button* Focused() {
    GameFrame::UIForm* form = TopForm();
    // A dialog opened on top suspends the focus; it counts again once the remembered form is back
    // on top.
    if (!form || form != g_form) return nullptr;
    return Contains(Buttons(form), g_button) ? g_button : nullptr;
}

bool Next() {
    GameFrame::UIForm* form = TopForm();
    const std::vector<host::ui::Button*> buttons = Buttons(form);
    if (buttons.empty()) return false;
    // A new top form, or a remembered button no longer in the list, starts again at the first
    // button.
    size_t next = 0;
    if (form == g_form && Contains(buttons, g_button)) {
        const size_t at =
            static_cast<size_t>(std::find(buttons.begin(), buttons.end(), g_button) - buttons.begin());
        // With three buttons, index 2 goes on to (2 + 1) % 3 = 0.
        next = (at + 1) % buttons.size();
        // The old button loses its highlight only inside this check, which has just shown it to be
        // live.
        g_button->OnPointerExit(host::ui::PointerEventData{});
    }
    g_form = form;
    g_button = buttons[next];
    host::ui::TintColors colors = g_button->colors();
    // Only the highlight colour is replaced; the button's other tints stay. It is set before the
    // enter event so that the highlight appears in this tint.
    colors.highlightedColor = kFocusTint;
    g_button->SetColors(colors);
    g_button->OnPointerEnter(host::ui::PointerEventData{});
    return true;
}

bool PressFocused() {
    host::ui::Button* button = Focused();
    return button && button->Press();
}

}  // namespace KeyFocus
