// GameEntry: the registry of the framework's components, one per service.
//
// Components register themselves when their objects are created; lookups are
// by exact type. Shutdown tears the framework down: it destroys the base
// component's object (which shuts the core modules down), empties the
// registry, then reloads the first scene or quits through the handlers the
// application installs. Misuse is logged as an error and ignored.
// The registry holds no ownership. Main thread only.
#pragma once

#include <functional>
#include <typeinfo>
#include <vector>

#include "framework/core/Enum.h"
#include "framework/core/Type.h"

namespace GameFrame {

class GameFrameComponent;

enum class ShutdownType : int32_t { None = 0, Restart = 1, Quit = 2 };
GAMEFRAME_ENUM_NAMES(ShutdownType, None, Restart, Quit)

class GameEntry {
public:
    static void RegisterComponent(GameFrameComponent* component);
    // Called by a component whose object goes away.
    static void UnregisterComponent(GameFrameComponent* component);

    template <class T>
    static T* GetComponent() {
        return static_cast<T*>(GetComponent(typeid(T)));
    }
    static GameFrameComponent* GetComponent(const Type* type);
    static GameFrameComponent* GetComponent(const std::type_info& type);
    static const std::vector<GameFrameComponent*>& Components();

    static void Shutdown(ShutdownType shutdownType);
    // What Restart and Quit do; by default Restart only logs and Quit asks the
    // running engine to quit. The application installs the scene reload.
    static void SetShutdownHandler(std::function<void(ShutdownType)> handler);
};

}  // namespace GameFrame
