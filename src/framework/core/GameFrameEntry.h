// GameFrameEntry: creates, ticks and shuts down the core modules.
//
// A module is asked for by its interface: GetModule<IEventManager>() finds or
// creates the registered type "GameFrame.EventManager" (the interface's
// namespace and name without its first letter). The list owns the modules
// from their first request until Shutdown, which also clears the reference
// pool. Main thread only.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "framework/core/GameFrameException.h"
#include "framework/core/GameFrameModule.h"
#include "framework/core/Type.h"

namespace GameFrame {

class GameFrameEntry {
public:
    // The module serving interface T, created on first request.
    template <class T>
    static T* GetModule() {
        GameFrameModule* module = GetModule(ImplementationOf(Type::Of<T>()));
        T* typed = dynamic_cast<T*>(module);
        if (!typed) throw GameFrameException("Can not create module '" + Type::Of<T>()->FullName() + "'.");
        return typed;
    }
    // The module of exactly this type, created when there is none.
    static GameFrameModule* GetModule(const Type* moduleType);
    static GameFrameModule* CreateModule(const Type* moduleType);

    static void Update(float elapseSeconds, float realElapseSeconds);
    static void Shutdown();

    static int32_t ModuleCount();
    // Changes at every Shutdown, so holders of module pointers know to ask again.
    static uint32_t Generation();
    // The modules in tick order (for inspection).
    static std::list<GameFrameModule*> Modules();

private:
    static const Type* ImplementationOf(const Type* interfaceType);
};

// A component's handle on its module: asks GameFrameEntry again after a
// Shutdown, so a component that outlives the core never touches a freed module.
template <class I>
class ModuleRef {
public:
    I* Get() {
        if (m_Generation != GameFrameEntry::Generation() || !m_Module) {
            m_Module = GameFrameEntry::GetModule<I>();
            m_Generation = GameFrameEntry::Generation();
        }
        return m_Module;
    }
    I* operator->() { return Get(); }
    // The module taken before, or nullptr when none was taken since the last
    // Shutdown; never creates one.
    I* Peek() const { return m_Generation == GameFrameEntry::Generation() ? m_Module : nullptr; }

private:
    I* m_Module = nullptr;
    uint32_t m_Generation = 0;
};

}  // namespace GameFrame
