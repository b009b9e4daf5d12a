// UIFormKeys: the topmost dialog among the UI groups.
#include "game/ui/forms/UIFormKeys.h"

#include <algorithm>
#include <vector>

#include "framework/components/ui/UIComponent.h"
#include "framework/components/ui/UIForm.h"
#include "framework/components/ui/UIFormLogic.h"
#include "framework/components/ui/WindowInfo.h"
#include "framework/core/UIManager.h"
#include "game/Lauch.h"

namespace UIFormKeys {

namespace {

// Finds the topmost blocking dialog and answers the key handlers' questions from it. TopDialog
// walks the groups and their forms from the top down and returns the first that passes IsDialog;
// IsCovered and CloseTopDialog both build on that result.
bool IsDialog(const GameFrame::UIForm* form) {
    const GameFrame::UIFormLogic* logic = form ? form->Logic() : nullptr;
    return logic && logic->Visible() && !logic->isClosing && form->windowInfo && form->windowInfo->mBlockCtrl;
}

}  // namespace

GameFrame::UIForm* TopDialog() {
    GameFrame::UIComponent* ui = Lauch::UI();
    GameFrame::IUIManager* manager = ui ? ui->Manager() : nullptr;
    if (!manager) return nullptr;
    std::vector<GameFrame::UIGroup*> groups = manager->GetAllUIGroups();
    // Sorts a local copy, so the manager's own order is untouched. Groups of equal depth keep
    // their order: depths 0, 5, 5 become 5, 5, 0.
    std::stable_sort(
        groups.begin(), groups.end(),
        [](const GameFrame::UIGroup* a, const GameFrame::UIGroup* b) { return a->Depth() > b->Depth(); });
    for (const GameFrame::UIGroup* group : groups) {
        const auto& forms = group->GetAllUIForms();
        for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
            // An entry of another class casts to null, which IsDialog rejects.
            auto* form = dynamic_cast<GameFrame::UIForm*>(*it);
            if (IsDialog(form)) return form;
        }
    }
    return nullptr;
}

bool IsCovered(const GameFrame::UIFormLogic* logic) {
    GameFrame::UIForm* top = TopDialog();
    return top && top->Logic() != logic;
}

bool CloseTopDialog() {
    GameFrame::UIForm* top = TopDialog();
    if (!top) return false;
    // Logic() needs no check, since IsDialog accepts no form without one.
    top->Logic()->CloseForm();
    return true;
}

}  // namespace UIFormKeys
