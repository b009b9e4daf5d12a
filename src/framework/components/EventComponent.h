// EventComponent: the scene's handle on the event bus (EventManager).
//
// Everything forwards to the core module; see EventPool for the rules of
// subscribing and firing. Fire may be called from any thread; the rest from
// the main thread.
#pragma once

#include "framework/components/GameFrameComponent.h"
#include "framework/core/EventManager.h"
#include "framework/core/GameFrameEntry.h"

namespace GameFrame {

class EventComponent : public GameFrameComponent {
public:
    int32_t EventHandlerCount() { return m_EventManager->EventHandlerCount(); }
    int32_t EventCount() { return m_EventManager->EventCount(); }
    int32_t Count(int32_t id) { return m_EventManager->Count(id); }
    bool Check(int32_t id, const EventHandler& handler) { return m_EventManager->Check(id, handler); }
    void Subscribe(int32_t id, const EventHandler& handler) { m_EventManager->Subscribe(id, handler); }
    void Unsubscribe(int32_t id, const EventHandler& handler) { m_EventManager->Unsubscribe(id, handler); }
    void SetDefaultHandler(const EventHandler& handler) { m_EventManager->SetDefaultHandler(handler); }
    // Any thread; the module is looked up again only after a framework shutdown.
    void Fire(void* sender, GameEventArgs* e) { m_EventManager->Fire(sender, e); }
    void FireNow(void* sender, GameEventArgs* e) { m_EventManager->FireNow(sender, e); }

protected:
    void Awake() override;

private:
    ModuleRef<IEventManager> m_EventManager;
};

}  // namespace GameFrame
