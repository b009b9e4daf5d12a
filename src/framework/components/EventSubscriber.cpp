// EventSubscriber: the ledger's bookkeeping.
#include "framework/components/EventSubscriber.h"

#include <algorithm>

#include "framework/components/EventComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/core/EventManager.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameException.h"
#include "framework/core/StringFormat.h"

namespace GameFrame {

GAMEFRAME_REGISTER_TYPE(EventSubscriber, "GameFrame.EventSubscriber", IReference);

namespace {
// The bus the ledger's handlers are on: the event manager while the core has
// one, with or without its component (never made anew). Handlers left on a
// bus that outlives its component would be called after their owner is gone.
IEventManager* LiveEventManager() {
    for (GameFrameModule* m : GameFrameEntry::Modules())
        if (auto* events = dynamic_cast<IEventManager*>(m)) return events;
    return nullptr;
}
}  // namespace

EventSubscriber* EventSubscriber::Create(void* owner) {
    EventSubscriber* s = ReferencePool::Acquire<EventSubscriber>();
    s->Owner = owner;
    return s;
}

void EventSubscriber::Subscribe(int32_t id, const EventHandler& handler) {
    if (!handler) throw GameFrameException("Event handler is invalid.");
    EventComponent* events = GameEntry::GetComponent<EventComponent>();
    if (!events) throw GameFrameException("Event component is invalid.");
    dicEventHandler[id].push_back(handler);
    events->Subscribe(id, handler);
}

void EventSubscriber::UnSubscribe(int32_t id, const EventHandler& handler) {
    auto it = dicEventHandler.find(id);
    std::vector<EventHandler>::iterator found;
    if (it == dicEventHandler.end() ||
        (found = std::find(it->second.begin(), it->second.end(), handler)) == it->second.end())
        throw GameFrameException(Text::Format("Event '{0}' not exists specified handler.", id));
    it->second.erase(found);
    if (IEventManager* events = LiveEventManager(); events && events->Check(id, handler))
        events->Unsubscribe(id, handler);
}

void EventSubscriber::UnSubscribeAll() {
    if (IEventManager* events = LiveEventManager()) {
        for (auto& [id, handlers] : dicEventHandler)
            for (const EventHandler& h : handlers)
                // The bus forgets everything when the framework shuts down first.
                if (events->Check(id, h)) events->Unsubscribe(id, h);
    }
    dicEventHandler.clear();
}

void EventSubscriber::UnAllRegister() {
    for (auto& u : unRegisters)
        if (u) u->UnRegister();
    unRegisters.clear();
}

void EventSubscriber::Clear() {
    UnSubscribeAll();
    UnAllRegister();
    dicEventHandler.clear();
    unRegisters.clear();
    Owner = nullptr;
}

}  // namespace GameFrame
