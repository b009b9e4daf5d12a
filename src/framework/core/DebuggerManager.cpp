// DebuggerManager: registration.
#include "framework/core/DebuggerManager.h"

#include "framework/core/Type.h"

namespace GameFrame {

// Registers the debugger manager's interface and class by name, listing GameFrameModule and
// IDebuggerManager as its bases.
GAMEFRAME_REGISTER_INTERFACE(IDebuggerManager, "GameFrame.IDebuggerManager");
GAMEFRAME_REGISTER_TYPE(DebuggerManager, "GameFrame.DebuggerManager", GameFrameModule, IDebuggerManager);

}  // namespace GameFrame
