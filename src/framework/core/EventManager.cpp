// EventManager: registration and forwarding to its pool.
#include "framework/core/EventManager.h"

namespace GameFrame {

// Registers the event types under fixed name strings and passes the module's tick and shutdown on
// to the event pool, which holds the queue and the handlers.
GAMEFRAME_REGISTER_INTERFACE(IEventManager, "GameFrame.IEventManager");
GAMEFRAME_REGISTER_TYPE(EventManager, "GameFrame.EventManager", GameFrameModule, IEventManager);
GAMEFRAME_REGISTER_TYPE(GameFrameModule, "GameFrame.GameFrameModule");
GAMEFRAME_REGISTER_INTERFACE(IReference, "GameFrame.IReference");
GAMEFRAME_REGISTER_TYPE(BaseEventArgs, "GameFrame.BaseEventArgs", IReference);
GAMEFRAME_REGISTER_TYPE(GameEventArgs, "GameFrame.GameEventArgs", BaseEventArgs);
GAMEFRAME_REGISTER_TYPE(GameFrameEventArgs, "GameFrame.GameFrameEventArgs", BaseEventArgs);

// The mode is 1 | 2 = 3; bit 4 stays clear, so Subscribe throws for a handler already on the id.
EventManager::EventManager()
    : m_EventPool(EventPoolMode::AllowNoHandler | EventPoolMode::AllowMultiHandler) {}

void EventManager::Update(float elapseSeconds, float realElapseSeconds) {
    m_EventPool.Update(elapseSeconds, realElapseSeconds);
}

void EventManager::Shutdown() {
    m_EventPool.Shutdown();
}

}  // namespace GameFrame
