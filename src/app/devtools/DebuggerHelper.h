// DebuggerHelper: the game's cheat entries in the developer panel (F1).
//
// The boot scene's debug component makes it by name ("DebuggerHelper") on
// its "Debugger Helper" child. InitDebugInfo lists, in this order: an hour
// of the current world's earnings, a flying bonus of each of the six kinds,
// 99,999 s of the Auto buff, the building under construction finished, the
// next world, and one item of each level 1..ItemMaxLevel. Each action works
// on whatever data module exists at the time it runs and does nothing
// without one. Input scripts reach the same entries by label ("debug
// LABEL", see InstallDebugCommands). Owned by its GameObject. Main thread only.
#pragma once

#include <string_view>

#include "framework/components/services/DefaultDebuggerHelper.h"

namespace host {
class Engine;
}

class DebuggerHelper : public GameFrame::DefaultDebuggerHelper {
public:
    void InitDebugInfo() override;

    // Runs the entry of the active helper whose label is label; false when
    // there is no helper or no such entry.
    static bool Run(std::string_view label);
};

// Lets input scripts run debug entries: "debug LABEL" runs the entry with that label.
void InstallDebugCommands(host::Engine& engine);
