// DefaultDebuggerHelper: the framework's debugger helper, base of the game's own.
//
// A helper is a component that the debug component puts on its child
// "Debugger Helper"; it builds the developer panel's entries in
// InitDebugInfo (a label and an action each) and hands them out with
// GetDebugInfoList. The default has no entries. Owned by its GameObject.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/core/Component.h"

namespace GameFrame {

struct DebugInfo {
    std::string name;
    std::function<void()> action;
};

class DefaultDebuggerHelper : public host::Behaviour {
public:
    virtual void InitDebugInfo() {}
    virtual const std::vector<DebugInfo>& GetDebugInfoList() const { return m_debugInfos; }

protected:
    std::vector<DebugInfo> m_debugInfos;
};

}  // namespace GameFrame
