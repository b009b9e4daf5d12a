// PXLog: the bundle's tagged log.
//
// Every line reads " PXSDKBundle/<tag>: <message>" and goes to the host log:
// Log as a debug line while the level is DEBUG, LogW as a warning while the
// level is WARNING or DEBUG, LogE as an error at every level. The level is
// DEBUG until Initialize sets another. DisableLogs silences the bundle's
// lines (the host log has no global switch; the rest of the game keeps
// logging). Nothing secret is ever handed to this log.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/Enum.h"

enum class PXLogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };
GAMEFRAME_ENUM_NAMES(PXLogLevel, ERROR, WARNING, DEBUG)

class PXLog {
public:
    static void Initialize(PXLogLevel level);
    static PXLogLevel Level() { return s_level; }
    static void Log(std::string_view tag, std::string_view message);
    static void LogW(std::string_view tag, std::string_view message);
    static void LogE(std::string_view tag, std::string_view message);
    static void DisableLogs();
    static bool IsLogsEnabled() { return s_enabled; }
    // " PXSDKBundle/<tag>: <message>"
    static std::string Line(std::string_view tag, std::string_view message);
    // Back to the state of a new run: DEBUG, enabled.
    static void Reset();

private:
    static inline PXLogLevel s_level = PXLogLevel::DEBUG;
    static inline bool s_enabled = true;
};
