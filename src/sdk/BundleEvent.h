// BundleEvent: the event type of the advertising and analytics bundle.
//
// Handlers are delegates, so a handler bound to an object and a member
// function (BundleEvent<>::Handler::Bind(this, &T::OnThing)) is found again
// by Remove. Add and Remove never change a list in place: they build a new
// list and swap it in with a compare-and-exchange, so a Raise that is running
// keeps calling the list it started with (a handler removed meanwhile is still
// called once, one added meanwhile is first called by the next Raise).
// The bundle raises its events on the main thread.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "framework/core/Delegate.h"

template <class... Args>
class BundleEvent {
public:
    using Handler = GameFrame::Delegate<void(Args...)>;

    BundleEvent() = default;
    BundleEvent(const BundleEvent&) = delete;
    BundleEvent& operator=(const BundleEvent&) = delete;

    void Add(const Handler& handler) {
        if (!handler) return;
        Replace([&](List& list) { list.push_back(handler); });
    }
    // Removes the last subscription of this handler (a handler added twice stays once).
    void Remove(const Handler& handler) {
        Replace([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if (*it == handler) {
                    list.erase(std::next(it).base());
                    return;
                }
        });
    }
    void Clear() { m_list.store(nullptr); }
    size_t Count() const {
        auto list = m_list.load();
        return list ? list->size() : 0;
    }
    bool Contains(const Handler& handler) const {
        auto list = m_list.load();
        if (!list) return false;
        for (const Handler& h : *list)
            if (h == handler) return true;
        return false;
    }

    void Raise(Args... args) const {
        const auto list = m_list.load();  // the list as it was when the raise began
        if (!list) return;
        for (const Handler& h : *list) h(args...);
    }

private:
    using List = std::vector<Handler>;
    template <class F>
    void Replace(F&& change) {
        std::shared_ptr<const List> current = m_list.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            change(*next);
            std::shared_ptr<const List> replacement = next->empty() ? nullptr : std::move(next);
            if (m_list.compare_exchange_weak(current, replacement)) return;
        }
    }
    std::atomic<std::shared_ptr<const List>> m_list;
};
