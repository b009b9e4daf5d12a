// ToastRequest: the opener of the toast screen.
#include "game/data/ToastRequest.h"

#include "framework/components/ui/UIComponent.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"

namespace {

ToastRequest::Opener& Current() {
    static ToastRequest::Opener opener;
    return opener;
}

// Carries the toast form's name while no layer of this program registers the
// form: registration is finished before the first toast, so the name is free
// then. It has no factory; the UI system finds no row for it and says so.
class UnregisteredToastForm {
public:
    virtual ~UnregisteredToastForm() = 0;
};
UnregisteredToastForm::~UnregisteredToastForm() = default;

const GameFrame::Type* ToastFormType() {
    if (const GameFrame::Type* type = GameFrame::Type::Find(ToastRequest::FormTypeName)) return type;
    return GameFrame::Type::Register<UnregisteredToastForm>(ToastRequest::FormTypeName,
                                                            GameFrame::TypeKind::Class);
}

void OpenThroughUI(const std::string& text) {
    GameFrame::UIComponent* ui = Lauch::UI();
    if (!ui) {
        GameFrame::Log::Warning("toast: {0} (no UI system to open {1})", text, ToastRequest::FormTypeName);
        return;
    }
    std::string userData = text;
    // A registered form type with a factory is made by the registry.
    ui->OpenUIForm(ToastFormType(), nullptr, &userData, false);
}

}  // namespace

void ToastRequest::ShowToast(std::string_view text) {
    const std::string message(text);
    if (const Opener& open = Current()) {
        open(message);
        return;
    }
    OpenThroughUI(message);
}

void ToastRequest::SetOpener(Opener opener) {
    Current() = std::move(opener);
}
