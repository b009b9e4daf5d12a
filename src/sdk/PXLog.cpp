// PXLog: the bundle's tagged log lines.
#include "sdk/PXLog.h"

#include "host/core/Log.h"

// Filters the bundle's messages by level and by an on/off switch, then adds the tag prefix and
// passes them to the host log. Initialize sets the level and also turns logging back on after
// DisableLogs. Errors depend on the switch alone, whatever the level.
void PXLog::Initialize(PXLogLevel level) {
    s_level = level;
    s_enabled = true;
}

std::string PXLog::Line(std::string_view tag, std::string_view message) {
    std::string line = " PXSDKBundle/";
    line += tag;
    line += ": ";
    line += message;
    return line;
}

void PXLog::Log(std::string_view tag, std::string_view message) {
    if (s_enabled && s_level == PXLogLevel::DEBUG) host::Log::Debug(Line(tag, message));
}

void PXLog::LogW(std::string_view tag, std::string_view message) {
    if (s_enabled && s_level >= PXLogLevel::WARNING) host::Log::Warning(Line(tag, message));
}

void PXLog::LogE(std::string_view tag, std::string_view message) {
    if (s_enabled) host::Log::Error(Line(tag, message));
}

void PXLog::DisableLogs() {
    s_enabled = false;
}

void PXLog::Reset() {
    s_level = PXLogLevel::DEBUG;
    s_enabled = true;
}
