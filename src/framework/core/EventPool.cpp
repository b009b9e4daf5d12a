// EventPool: subscription lists, the queue and dispatch.
#include "framework/core/EventPool.h"

#include <algorithm>
#include <atomic>

#include "framework/core/GameFrameException.h"
#include "framework/core/StringFormat.h"

namespace GameFrame {

// Keeps handlers per event id and delivers records to them, either at once or from a queue. Fire
// appends under the lock; Update swaps the queue into a batch and passes its entries one by one to
// HandleEvent, which FireNow calls directly. The pool takes over a record with Fire or FireNow and
// gives it back to the reference pool after dispatch, on a handler's exception or when Clear drops
// it. Ids come from an atomic counter that starts at 1, so record types first used on different
// threads still get distinct ones.
int32_t GameEventArgs::NextEventId() {
    static std::atomic<int32_t> next{1};
    return next.fetch_add(1);
}

EventPool::EventPool(EventPoolMode mode) : m_EventPoolMode(mode) {}

EventPool::~EventPool() {
    Shutdown();
}

int32_t EventPool::EventCount() const {
    std::lock_guard lock(m_EventsMutex);
    // The part of the batch not yet taken counts too: 2 queued plus a batch of 5 with 3 taken
    // gives 4.
    return static_cast<int32_t>(m_Events.size() + (m_TempEvents.size() - m_TempNext));
}

int32_t EventPool::Count(int32_t id) const {
    auto it = m_EventHandlers.find(id);
    return it == m_EventHandlers.end() ? 0 : static_cast<int32_t>(it->second.Count());
}

bool EventPool::Check(int32_t id, const EventHandler& handler) const {
    if (!handler) throw GameFrameException("Event handler is invalid.");
    auto it = m_EventHandlers.find(id);
    if (it == m_EventHandlers.end()) return false;
    return it->second.Contains(handler);
}

void EventPool::Subscribe(int32_t id, const EventHandler& handler) {
    if (!handler) throw GameFrameException("Event handler is invalid.");
    // Creates an empty list for a new id. A list emptied later stays in the map, so lookups must
    // treat an empty list like a missing one.
    HandlerList& list = m_EventHandlers[id];
    if (!list.Empty()) {
        if (!HasFlag(m_EventPoolMode, EventPoolMode::AllowMultiHandler))
            throw GameFrameException(Text::Format("Event '{0}' not allow multi handler.", id));
        if (!HasFlag(m_EventPoolMode, EventPoolMode::AllowDuplicateHandler) && list.Contains(handler))
            throw GameFrameException(Text::Format("Event '{0}' not allow duplicate handler.", id));
    }
    list.Add(handler);
    ++m_HandlerCount;
}

void EventPool::Unsubscribe(int32_t id, const EventHandler& handler) {
    if (!handler) throw GameFrameException("Event handler is invalid.");
    auto it = m_EventHandlers.find(id);
    if (it == m_EventHandlers.end() || !it->second.RemoveFirst(handler))
        throw GameFrameException(Text::Format("Event '{0}' not exists specified handler.", id));
    --m_HandlerCount;
}

void EventPool::Fire(void* sender, GameEventArgs* e) {
    if (!e) throw GameFrameException("Event is invalid.");
    std::lock_guard lock(m_EventsMutex);
    m_Events.push_back({sender, e});
}

void EventPool::FireNow(void* sender, GameEventArgs* e) {
    if (!e) throw GameFrameException("Event is invalid.");
    HandleEvent(sender, e);
}

void EventPool::Update(float, float) {
    // A handler that ticks the pool again would walk the batch being walked.
    if (m_Updating) return;
    m_Updating = true;
    try {
        for (;;) {
            {
                std::lock_guard lock(m_EventsMutex);
                if (m_Events.empty()) break;
                // Taking the whole queue lets handlers run without the lock; std::mutex is not
                // recursive, so a handler calling Fire while it is held could deadlock.
                m_TempEvents.swap(m_Events);
                m_TempNext = 0;
            }
            while (m_TempNext < m_TempEvents.size()) {
                Event ev = m_TempEvents[m_TempNext];
                // Advanced before the dispatch, so a record whose handler throws, already released
                // by then, is not queued again.
                ++m_TempNext;
                HandleEvent(ev.m_Sender, ev.m_EventArgs);
            }
            std::lock_guard lock(m_EventsMutex);
            m_TempEvents.clear();
            m_TempNext = 0;
        }
    } catch (...) {
        // What the failed batch had not reached stays first in line for the next tick.
        std::lock_guard lock(m_EventsMutex);
        // With a batch of 4 whose second record throws, m_TempNext is 2: records 3 and 4 go ahead
        // of those fired meanwhile.
        m_Events.insert(m_Events.begin(), m_TempEvents.begin() + static_cast<std::ptrdiff_t>(m_TempNext),
                        m_TempEvents.end());
        m_TempEvents.clear();
        m_TempNext = 0;
        m_Updating = false;
        throw;
    }
    m_Updating = false;
}

void EventPool::HandleEvent(void* sender, GameEventArgs* e) {
    // Read now, because the record is back in the reference pool when the message below needs the
    // id.
    const int32_t id = e->Id();
    bool noHandler = false;
    auto it = m_EventHandlers.find(id);
    if (it != m_EventHandlers.end() && !it->second.Empty()) {
        try {
            it->second.Raise(sender, *e);
        } catch (...) {
            ReferencePool::Release(e);
            throw;
        }
    } else if (m_DefaultHandler) {
        try {
            m_DefaultHandler(sender, *e);
        } catch (...) {
            ReferencePool::Release(e);
            throw;
        }
    } else if (!HasFlag(m_EventPoolMode, EventPoolMode::AllowNoHandler)) {
        // Only noted here, so that the record is released before the throw.
        noHandler = true;
    }
    ReferencePool::Release(e);
    if (noHandler) throw GameFrameException(Text::Format("Event '{0}' not allow no handler.", id));
}

void EventPool::Clear() {
    std::vector<Event> dropped;
    {
        std::lock_guard lock(m_EventsMutex);
        dropped.swap(m_Events);
        // Inside Update the current batch stays, and Update's loop still hands its remaining
        // records to HandleEvent.
        if (!m_Updating) {
            dropped.insert(dropped.end(), m_TempEvents.begin() + static_cast<std::ptrdiff_t>(m_TempNext),
                           m_TempEvents.end());
            m_TempEvents.clear();
            m_TempNext = 0;
        }
    }
    for (const Event& ev : dropped) ReferencePool::Release(ev.m_EventArgs);
}

void EventPool::Shutdown() {
    Clear();
    // A dispatch may be running (a handler shut the pool down): its list must stay.
    for (auto& [id, list] : m_EventHandlers) list.Clear();
    m_DefaultHandler = nullptr;
    m_HandlerCount = 0;
}

}  // namespace GameFrame
