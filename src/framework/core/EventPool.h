// EventPool: typed events between objects that do not know each other.
//
// A sender fires a record (a pooled GameEventArgs subclass carrying its
// type's event id); every handler subscribed to that id is called with
// (sender, record), in subscription order. Fire queues the record for the
// next Update; FireNow dispatches on the caller's stack. After dispatch the
// record is released to the reference pool: a handler must not keep it.
//
// Each id's handlers are a HandlerList (host/core/HandlerList.h) and keep its
// rules: handlers are delegates (EventHandler::Bind(this, &T::OnThing)), so
// the same object and member function is recognised by Unsubscribe, Check and
// the duplicate check; a handler may unsubscribe itself or any other handler
// while a dispatch runs, and a removed handler is not called again, so the
// dispatch goes on with the one after it. A handler subscribed during a
// dispatch is first called by the next dispatch of its id. On top the pool
// keeps the event system's own checks: the mode's multi-handler and
// duplicate rules, and the fixed messages for a missing handler.
//
// Threading: Fire may be called from any thread (the queue has a lock);
// Subscribe, Unsubscribe, FireNow and Update belong to the main thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "framework/core/Delegate.h"
#include "framework/core/Enum.h"
#include "framework/core/ReferencePool.h"
#include "host/core/HandlerList.h"

namespace GameFrame {

class BaseEventArgs : public IReference {
public:
    virtual int32_t Id() const = 0;
};

class GameFrameEventArgs : public BaseEventArgs {};

class GameEventArgs : public BaseEventArgs {
public:
    // A distinct id per record type, handed out on the type's first use in
    // this run. Ids are never stored or sent.
    template <class T>
    static int32_t IdOf() {
        static const int32_t s_id = NextEventId();
        return s_id;
    }

private:
    static int32_t NextEventId();
};

// Base of a game event record T: gives T its EventId and Id, and an empty
// Clear for records without payload.
//
//     class ShowThingEventArg : public GameFrame::EventArgs<ShowThingEventArg> {
//     public:
//         int32_t Count = 0;
//         static ShowThingEventArg* Create(int32_t count);
//         void Clear() override { Count = 0; }
//     };
template <class T>
class EventArgs : public GameEventArgs {
public:
    static int32_t EventId() { return GameEventArgs::IdOf<T>(); }
    int32_t Id() const override { return EventId(); }
    void Clear() override {}

protected:
    // A cleared record of type T from the reference pool.
    static T* Acquire() { return ReferencePool::Acquire<T>(); }
};

using EventHandler = Delegate<void(void* sender, GameEventArgs& e)>;

enum class EventPoolMode : int32_t {
    Default = 0,
    AllowNoHandler = 1,
    AllowMultiHandler = 2,
    AllowDuplicateHandler = 4,
};
GAMEFRAME_ENUM_NAMES(EventPoolMode, Default, AllowNoHandler, AllowMultiHandler, AllowDuplicateHandler)

constexpr EventPoolMode operator|(EventPoolMode a, EventPoolMode b) {
    return static_cast<EventPoolMode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(EventPoolMode mode, EventPoolMode flag) {
    return (static_cast<int32_t>(mode) & static_cast<int32_t>(flag)) != 0;
}

class EventPool {
public:
    explicit EventPool(EventPoolMode mode);
    ~EventPool();
    EventPool(const EventPool&) = delete;
    EventPool& operator=(const EventPool&) = delete;

    // Total number of subscribed handlers.
    int32_t EventHandlerCount() const { return m_HandlerCount; }
    // Number of queued events not yet dispatched (main thread).
    int32_t EventCount() const;
    int32_t Count(int32_t id) const;
    bool Check(int32_t id, const EventHandler& handler) const;

    void Subscribe(int32_t id, const EventHandler& handler);
    void Unsubscribe(int32_t id, const EventHandler& handler);
    void SetDefaultHandler(const EventHandler& handler) { m_DefaultHandler = handler; }

    void Fire(void* sender, GameEventArgs* e);
    void FireNow(void* sender, GameEventArgs* e);

    // Dispatches every queued event, including those fired by the handlers.
    void Update(float elapseSeconds, float realElapseSeconds);
    // Drops the queue (releasing its records) and every handler.
    void Shutdown();
    // Drops the queued events, releasing their records.
    void Clear();

private:
    struct Event {
        void* m_Sender;
        GameEventArgs* m_EventArgs;
    };
    using HandlerList = host::HandlerList<void(void* sender, GameEventArgs& e)>;
    void HandleEvent(void* sender, GameEventArgs* e);

    // Lists stay in the map once made (node-based, so they never move), so a
    // running dispatch never loses its list.
    std::unordered_map<int32_t, HandlerList> m_EventHandlers;
    std::vector<Event> m_Events;  // FIFO, guarded by m_EventsMutex
    mutable std::mutex m_EventsMutex;
    // The batch Update is working through, taken from m_Events in one go.
    std::vector<Event> m_TempEvents;
    size_t m_TempNext = 0;
    bool m_Updating = false;
    EventPoolMode m_EventPoolMode;
    EventHandler m_DefaultHandler;
    int32_t m_HandlerCount = 0;
};

}  // namespace GameFrame
