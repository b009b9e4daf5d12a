// GameFrameLog: the framework's leveled log and its pluggable helper.
//
// Levels Debug, Info, Warning, Error and Fatal. Messages with arguments go
// through Text::Format ("{0}"); a message without arguments is written as it
// stands, braces included. The helper decides where a record goes; the
// default one writes through the host log (stderr, the log file and the test
// capture): Debug grey with the wrapper "<color=#888888>{0}</color>", Info
// plain, Warning and Error to the host's warning and error logs, and Fatal
// writes the message as an error and throws GameFrameException with it. The default helper is in place
// from the start, so nothing logged before the base component exists is lost.
//
// Threading: any thread may log; the helper must be set on the main thread
// before other threads start.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/Enum.h"
#include "framework/core/StringFormat.h"

namespace GameFrame {

enum class GameFrameLogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Fatal = 4 };
GAMEFRAME_ENUM_NAMES(GameFrameLogLevel, Debug, Info, Warning, Error, Fatal)

class ILogHelper {
public:
    virtual ~ILogHelper() = default;
    virtual void Log(GameFrameLogLevel level, std::string_view message) = 0;
};

class DefaultLogHelper final : public ILogHelper {
public:
    void Log(GameFrameLogLevel level, std::string_view message) override;
};

class Log {
public:
    // nullptr silences the framework log. The helper is not owned.
    static void SetLogHelper(ILogHelper* helper);
    static ILogHelper* GetLogHelper();
    static DefaultLogHelper& Default();

    static void Write(GameFrameLogLevel level, std::string_view message);

    template <class... A>
    static void Debug(std::string_view format, const A&... args) {
        Emit(GameFrameLogLevel::Debug, format, args...);
    }
    template <class... A>
    static void Info(std::string_view format, const A&... args) {
        Emit(GameFrameLogLevel::Info, format, args...);
    }
    template <class... A>
    static void Warning(std::string_view format, const A&... args) {
        Emit(GameFrameLogLevel::Warning, format, args...);
    }
    template <class... A>
    static void Error(std::string_view format, const A&... args) {
        Emit(GameFrameLogLevel::Error, format, args...);
    }
    template <class... A>
    static void Fatal(std::string_view format, const A&... args) {
        Emit(GameFrameLogLevel::Fatal, format, args...);
    }

private:
    template <class... A>
    static void Emit(GameFrameLogLevel level, std::string_view format, const A&... args) {
        if constexpr (sizeof...(A) == 0)
            Write(level, format);
        else
            Write(level, Text::Format(format, args...));
    }
};

}  // namespace GameFrame
