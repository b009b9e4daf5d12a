// ToastRequest: the opener of the toast screen.
#include "game/data/ToastRequest.h"

#include "framework/components/ui/UIComponent.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "game/data/GameSound.h"

namespace {

// Plays the toast sound, then hands the text to the installed opener, or to the UI system when
// none is set. The opener sits in a function-local static that is built on first use, so SetOpener
// does not depend on the order in which global objects are constructed.
ToastRequest::Opener& Current() {
    static ToastRequest::Opener opener;
    return opener;
}

void OpenThroughUI(const std::string& text) {
    GameFrame::UIComponent* ui = Lauch::UI();
    if (!ui) {
        GameFrame::Log::Warning("toast: {0} (no UI system to open {1})", text, ToastRequest::FormTypeName);
        return;
    }
    // The user data is passed as a pointer to a non-const string, so the constant text is copied
    // into a local first.
    std::string userData = text;
    ui->OpenUIForm(std::string_view(ToastRequest::FormTypeName), &userData, false);
}

}  // namespace

void ToastRequest::ShowToast(std::string_view text) {
    const std::string message(text);
    GameSound::Play(GameSoundType::Toast);
    if (const Opener& open = Current()) {
        open(message);
        return;
    }
    OpenThroughUI(message);
}

void ToastRequest::SetOpener(Opener opener) {
    Current() = std::move(opener);
}
