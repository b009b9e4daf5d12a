// ConfirmMessage: the question a confirmation screen asks, and its two answers.
//
// Pooled: the caller takes one with Create and hands it to the confirmation
// screen (UIConfirmMessage) as its open parameter; the screen gives it back
// to the pool when it closes. CancelAction may be empty. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "framework/core/ReferencePool.h"

class ConfirmMessage final : public GameFrame::IReference {
public:
    std::string Message;
    std::function<void()> ConfirmAction;
    std::function<void()> CancelAction;

    static ConfirmMessage* Create(std::string message, std::function<void()> confirmAction,
                                  std::function<void()> cancelAction = nullptr);
    void Clear() override;
};
