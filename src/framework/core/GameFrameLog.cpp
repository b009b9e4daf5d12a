// GameFrameLog: the helper slot and the default helper over the host log.
#include "framework/core/GameFrameLog.h"

#include <atomic>

#include "framework/core/GameFrameException.h"
#include "host/core/Log.h"

namespace GameFrame {

namespace {
// Function-local so that logging during static initialisation finds the default.
std::atomic<ILogHelper*>& Slot() {
    static std::atomic<ILogHelper*> slot{&Log::Default()};
    return slot;
}
}  // namespace

void DefaultLogHelper::Log(GameFrameLogLevel level, std::string_view message) {
    switch (level) {
        case GameFrameLogLevel::Debug:
            host::Log::Debug(Text::Format("<color=#888888>{0}</color>", message));
            return;
        case GameFrameLogLevel::Info:
            host::Log::Info(message);
            return;
        case GameFrameLogLevel::Warning:
            host::Log::Warning(message);
            return;
        case GameFrameLogLevel::Error:
            host::Log::Error(message);
            return;
        case GameFrameLogLevel::Fatal:
            // Written before it is thrown, so a fatal line is in the log even when a caller swallows it.
            host::Log::Error(message);
            throw GameFrameException(std::string(message));
    }
}

DefaultLogHelper& Log::Default() {
    static DefaultLogHelper helper;
    return helper;
}

void Log::SetLogHelper(ILogHelper* helper) {
    Slot().store(helper);
}
ILogHelper* Log::GetLogHelper() {
    return Slot().load();
}

void Log::Write(GameFrameLogLevel level, std::string_view message) {
    if (ILogHelper* h = Slot().load()) h->Log(level, message);
}

}  // namespace GameFrame
