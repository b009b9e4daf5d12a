// ConfirmMessage: the pooled record.
#include "game/ui/ConfirmMessage.h"

#include "framework/core/Type.h"

// Builds and resets the pooled confirmation record: Create takes an instance from ReferencePool
// and moves the text and both callbacks into it, and Clear empties these three fields.
GAMEFRAME_REGISTER_TYPE(ConfirmMessage, "ConfirmMessage");

ConfirmMessage* ConfirmMessage::Create(std::string message, std::function<void()> confirmAction,
                                       std::function<void()> cancelAction) {
    ConfirmMessage* m = GameFrame::ReferencePool::Acquire<ConfirmMessage>();
    m->Message = std::move(message);
    m->ConfirmAction = std::move(confirmAction);
    m->CancelAction = std::move(cancelAction);
    return m;
}

void ConfirmMessage::Clear() {
    Message.clear();
    // Dropping the callbacks also destroys whatever they captured, so a pooled record keeps no
    // screen or object alive through them.
    ConfirmAction = nullptr;
    CancelAction = nullptr;
}
