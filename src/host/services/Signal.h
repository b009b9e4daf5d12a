// Signal: a list of callbacks that the owner raises, as the service clients'
// events are.
//
// Subscribe returns a handle for Unsubscribe. Raising calls a copy of the list,
// so a callback may subscribe or unsubscribe (itself included) while it runs.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace host {

template <class... Args>
class Signal {
public:
    using Handle = uint64_t;

    Handle Subscribe(std::function<void(Args...)> fn) {
        m_slots.push_back({m_next, std::move(fn)});
        return m_next++;
    }
    void Unsubscribe(Handle h) {
        std::erase_if(m_slots, [h](const Slot& s) { return s.handle == h; });
    }
    void Clear() { m_slots.clear(); }
    size_t Count() const { return m_slots.size(); }

    void Raise(Args... args) const {
        const auto slots = m_slots;
        for (const auto& s : slots)
            if (Alive(s.handle) && s.fn) s.fn(args...);
    }

private:
    struct Slot {
        Handle handle;
        std::function<void(Args...)> fn;
    };
    bool Alive(Handle h) const {
        for (const auto& s : m_slots)
            if (s.handle == h) return true;
        return false;
    }
    std::vector<Slot> m_slots;
    Handle m_next = 1;
};

}  // namespace host
