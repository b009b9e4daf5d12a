// HandlerList: identity by object and member function, changes during a
// raise, connections, and a handler that throws.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/HandlerList.h"

namespace {

using List = host::HandlerList<void(int)>;

// Handlers bind to the object's address, so a Listener must not move or die while a list may still
// call it. On writes its entry before running onCall, so whatever the action causes shows up after
// the listener's own entry.
struct Listener {
    std::string name;
    std::vector<std::string>* calls = nullptr;
    std::function<void()> onCall;
    void On(int v) {
        calls->push_back(name + ":" + std::to_string(v));
        if (onCall) onCall();
    }
    // Each call builds a new handler from the same object and member, which is what lets the tests
    // remove a subscription without having kept the handler they added.
    List::Handler Handler() { return List::Handler::Bind(this, &Listener::On); }
};

TEST(HandlerList, HandlersAreKnownByObjectAndMemberAndTheLastSubscriptionGoesFirst) {
    std::vector<std::string> calls;
    Listener a{"a", &calls}, b{"b", &calls};
    List list;
    list.Add(a.Handler());
    list.Add(b.Handler());
    list.Add(a.Handler());
    EXPECT_TRUE(list.Contains(List::Handler::Bind(&a, &Listener::On)));
    EXPECT_EQ(list.Count(), 3u);
    // The list holds a, b, a here. Taking out the last match leaves a, b, and the raise below
    // shows it: had the first match gone, the calls would be b:1, a:1.
    EXPECT_TRUE(list.Remove(List::Handler::Bind(&a, &Listener::On)));  // the last one
    list.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_TRUE(list.RemoveFirst(a.Handler()));
    // RemoveFirst took the only remaining a, so there is nothing left to match and the list holds
    // b alone.
    EXPECT_FALSE(list.Remove(a.Handler()));
    EXPECT_EQ(list.Add(List::Handler{}), 0u);  // an empty handler is not added
    // A lambda is found through its copies only.
    int lambdaCalls = 0;
    List::Handler lambda = [&](int) { ++lambdaCalls; };
    list.Add(lambda);
    // This lambda has the same text but its own closure type, so it matches nothing, while the
    // stored copy of the first one does.
    EXPECT_FALSE(list.Remove(List::Handler([&](int) { ++lambdaCalls; })));
    EXPECT_TRUE(list.Remove(lambda));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(HandlerList, ChangesDuringARaise) {
    struct Case {
        const char* what;
        int actor;  // which listener acts during its call (first raise only)
        // Gets the listeners and the journal as well as the list, so that a case can rebuild a
        // handler to remove or add one that writes to the journal.
        std::function<void(List&, std::vector<Listener>&, std::vector<std::string>&)> act;
        std::vector<std::string> first, second;
    };
    const Case cases[] = {
        {"removes itself",
         1,
         [](List& l, auto& ls, auto&) { l.Remove(ls[1].Handler()); },
         {"l0:1", "l1:1", "l2:1"},
         {"l0:2", "l2:2"}},
        {"removes the next one",
         1,
         [](List& l, auto& ls, auto&) { l.Remove(ls[2].Handler()); },
         {"l0:1", "l1:1"},
         {"l0:2", "l1:2"}},
        {"removes an earlier one",
         2,
         [](List& l, auto& ls, auto&) { l.Remove(ls[0].Handler()); },
         {"l0:1", "l1:1", "l2:1"},
         {"l1:2", "l2:2"}},
        {"clears the list", 0, [](List& l, auto&, auto&) { l.Clear(); }, {"l0:1"}, {}},
        {"adds one: called from the next raise",
         0,
         [](List& l, auto&, auto& calls) {
             // The lambda stays in the list after this action returns, so it refers to the test's
             // own vector, which is declared before the list and outlives it.
             l.Add([&calls](int v) { calls.push_back("new:" + std::to_string(v)); });
         },
         {"l0:1", "l1:1", "l2:1"},
         {"l0:2", "l1:2", "l2:2", "new:2"}},
        {"raises again: the inner raise sees the removal",
         0,
         [](List& l, auto& ls, auto&) {
             // With l2 gone, the inner raise gives l0:9 and l1:9. Then the outer raise goes on
             // with l1:1 and also skips l2.
             l.Remove(ls[2].Handler());
             l.Raise(9);
         },
         {"l0:1", "l0:9", "l1:9", "l1:1"},
         {"l0:2", "l1:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> calls;
        // All three listeners exist before any handler is bound, and the vector must not grow
        // afterwards: a reallocation would move them away from the bound addresses.
        std::vector<Listener> ls{{"l0", &calls}, {"l1", &calls}, {"l2", &calls}};
        List list;
        for (auto& l : ls) list.Add(l.Handler());
        bool done = false;
        ls[static_cast<size_t>(c.actor)].onCall = [&] {
            if (done) return;
            // Set before the action runs, because the action may raise again and enter this
            // callback a second time, which would otherwise never end.
            done = true;
            c.act(list, ls, calls);
        };
        list.Raise(1);
        EXPECT_EQ(calls, c.first);
        calls.clear();
        list.Raise(2);
        EXPECT_EQ(calls, c.second);
        EXPECT_FALSE(list.Raising());
    }
}

TEST(HandlerList, ConnectionsNameOneSubscriptionAndOutliveTheirList) {
    std::vector<std::string> calls;
    Listener a{"a", &calls};
    // Declared outside the list's block so that it can be asked about its subscription after the
    // list is destroyed.
    host::Connection kept;
    {
        List list;
        host::Connection first = list.Connect(a.Handler());
        // The same handler is connected twice, yet each connection stands for its own entry:
        // ending the first leaves the second connected and the count at 1.
        host::Connection second = list.Connect(a.Handler());
        kept = second;
        first.Disconnect();
        EXPECT_FALSE(first.Connected());
        EXPECT_TRUE(second.Connected());
        EXPECT_EQ(list.Count(), 1u);
        {
            // The subscription ends with this block, so raise 1 reaches both handlers and raise 2
            // only a.
            host::ScopedConnection scoped = list.Connect([&](int) { calls.push_back("scoped"); });
            list.Raise(1);
        }
        list.Raise(2);
        EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "scoped", "a:2"}));
        host::Connection released;
        {
            host::ScopedConnection scoped = list.Connect(a.Handler());
            // Release hands the subscription to a plain connection, so the end of the block no
            // longer cuts it.
            released = scoped.Release();
        }
        EXPECT_TRUE(released.Connected());
    }
    EXPECT_FALSE(kept.Connected());
    kept.Disconnect();  // the list is gone: nothing happens
}

TEST(HandlerList, AThrowingHandlerLeavesTheRaiseAndTheListStaysWhole) {
    std::vector<std::string> calls;
    Listener a{"a", &calls}, b{"b", &calls};
    List list;
    list.Add(a.Handler());
    list.Add(b.Handler());
    bool thrown = false;
    a.onCall = [&] {
        // The removal happens in the middle of the raise that is then left by the exception. The
        // list must still drop b and stop counting itself as raising. On the second raise this
        // call finds nothing to remove.
        list.Remove(b.Handler());
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("boom");
        }
    };
    EXPECT_THROW(list.Raise(1), std::runtime_error);
    EXPECT_FALSE(list.Raising());
    EXPECT_EQ(list.Count(), 1u);
    list.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:2"}));
}

}  // namespace
