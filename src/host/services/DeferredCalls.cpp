// DeferredCalls: a small timed queue.
#include "host/services/DeferredCalls.h"

#include <algorithm>

#include "host/core/Log.h"

namespace host {

// Holds posted calls until the owner's Run finds them due by the time it passes in. A negative
// delay counts as zero.
void DeferredCalls::After(double now, double seconds, std::function<void()> fn) {
    m_calls.push_back({now + std::max(0.0, seconds), m_order++, std::move(fn)});
}

void DeferredCalls::Run(double now) {
    const uint64_t posted = m_order;
    std::vector<Call> due;
    for (auto it = m_calls.begin(); it != m_calls.end();) {
        if (it->due <= now && it->order < posted) {
            // Due calls leave m_calls before any executes, so a callback may post or clear without
            // disturbing this loop.
            due.push_back(std::move(*it));
            it = m_calls.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    for (auto& c : due) {
        try {
            c.fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("services: a callback failed: ") + e.what());
        }
    }
}

}  // namespace host
