// UIEvent: the listener list behind Button::onClick and Toggle::onValueChanged.
//
// AddListener returns an id for RemoveListener; an optional owner tag lets a
// screen drop all of its listeners at once (RemoveListeners(this)). Listeners
// may add or remove listeners while the event runs: removed ones are skipped
// at once, added ones first run on the next Invoke. A listener that throws is
// logged and the others still run. Copying an event yields an empty one
// (listeners belong to the instance, not to a copied prefab).
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Log.h"

namespace host::ui {

using ListenerId = uint64_t;

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    ListenerId AddListener(Listener fn, const void* owner = nullptr) {
        if (!fn) return 0;
        ListenerId id = m_nextId++;
        m_entries.push_back({id, owner, std::move(fn)});
        return id;
    }
    bool RemoveListener(ListenerId id) {
        for (auto& e : m_entries)
            if (e.id == id && e.fn) {
                e.fn = nullptr;
                Compact();
                return true;
            }
        return false;
    }
    size_t RemoveListeners(const void* owner) {
        size_t n = 0;
        for (auto& e : m_entries)
            if (e.fn && e.owner == owner) {
                e.fn = nullptr;
                ++n;
            }
        Compact();
        return n;
    }
    void RemoveAllListeners() {
        for (auto& e : m_entries) e.fn = nullptr;
        Compact();
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (auto& e : m_entries) n += e.fn ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++m_invoking;
        const size_t n = m_entries.size();  // added during the call wait for the next Invoke
        for (size_t i = 0; i < n; ++i) {
            if (!m_entries[i].fn) continue;
            Listener fn = m_entries[i].fn;  // the entry may be dropped by its own call
            try {
                fn(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("UI event listener failed: ") + ex.what());
            } catch (...) {
                Log::Error("UI event listener failed with an unknown exception");
            }
        }
        if (--m_invoking == 0 && m_dirty) {
            m_dirty = false;
            Compact();
        }
    }

private:
    struct Entry {
        ListenerId id;
        const void* owner;
        Listener fn;
    };
    // Dropped entries are nulled; the list shrinks once no Invoke is running.
    void Compact() {
        if (m_invoking > 0) {
            m_dirty = true;
            return;
        }
        std::erase_if(m_entries, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> m_entries;
    ListenerId m_nextId = 1;
    int m_invoking = 0;
    bool m_dirty = false;
};

}  // namespace host::ui
