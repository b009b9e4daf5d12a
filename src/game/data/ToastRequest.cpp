// ToastRequest: the opener of the toast screen.
#include "game/data/ToastRequest.h"

#include "framework/core/GameFrameLog.h"

namespace {
ToastRequest::Opener& Current() {
    static ToastRequest::Opener opener;
    return opener;
}
}  // namespace

void ToastRequest::ShowToast(std::string_view text) {
    const std::string message(text);
    if (const Opener& open = Current()) {
        open(message);
        return;
    }
    GameFrame::Log::Warning("toast: {0} (the UIMessage form is not there yet)", message);
}

void ToastRequest::SetOpener(Opener opener) { Current() = std::move(opener); }
