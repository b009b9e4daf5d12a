/*
 * Exercises an event pool that passes pooled records to handlers subscribed by event id. Fire
 * queues a record until Update, while FireNow dispatches it on the spot, and after dispatch the
 * record is cleared and goes back to ReferencePool for reuse. The listeners write into one shared
 * list, so its contents show both who was called and in what order. Subscriptions may change while
 * a dispatch is running, and the tests fix what each such change does to the current dispatch and
 * to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/ExceptionText.h"
#include "framework/core/EventPool.h"
#include "framework/core/GameFrameException.h"

using testsupport::MessageOf;

using namespace GameFrame;

namespace eventtest {
struct CountEventArg : EventArgs<CountEventArg> {
    int32_t Value = 0;
    static CountEventArg* Create(int32_t value) {
        CountEventArg* e = Acquire();
        e->Value = value;
        return e;
    }
    // Resets the record for reuse, so that an old value does not reach the next user.
    void Clear() override { Value = 0; }
};
struct OtherEventArg : EventArgs<OtherEventArg> {};

// Records every call as "<name>:<value>".
struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    // Runs after the call has been recorded, so a hook that looks at calls.size() already counts
    // its own call.
    std::function<void()> onCall;
    void On(void*, GameEventArgs& e) {
        calls->push_back(name + ":" + std::to_string(static_cast<CountEventArg&>(e).Value));
        if (onCall) onCall();
    }
    // The delegate holds this listener's address, so the listener must neither move nor die while
    // it is subscribed.
    EventHandler Handler() { return EventHandler::Bind(this, &Listener::On); }
};
}  // namespace eventtest

using eventtest::CountEventArg;
using eventtest::Listener;

namespace {

class EventPoolTest : public ::testing::Test {
protected:
    // The event pool shuts down before ReferencePool is emptied, because its records come from
    // there. Emptying it also keeps records from passing into the next test.
    void TearDown() override {
        pool.Shutdown();
        ReferencePool::ClearAll();
    }
    Listener Make(const std::string& name) { return Listener{name, &calls, nullptr}; }
    // Several handlers per id and events without a handler are allowed, but duplicates are not,
    // which the duplicate test below relies on.
    EventPool pool{EventPoolMode::AllowNoHandler | EventPoolMode::AllowMultiHandler};
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(EventPoolTest, FiredRecordsWaitForTheNextUpdateInFiringOrderAndFireNowIsImmediate) {
    Listener a = Make("a");
    pool.Subscribe(CountEventArg::EventId(), a.Handler());
    pool.Fire(this, CountEventArg::Create(1));
    pool.Fire(this, CountEventArg::Create(2));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(pool.EventCount(), 2);
    pool.FireNow(this, CountEventArg::Create(3));
    // The immediate record overtakes the two queued earlier, which stay in the queue for Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:3"}));
    pool.Update(0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:3", "a:1", "a:2"}));
    EXPECT_EQ(pool.EventCount(), 0);
}

TEST_F(EventPoolTest, RecordsFiredByHandlersAreDispatchedInTheSameUpdate) {
    Listener a = Make("a");
    a.onCall = [&] {
        // The size is 1 on the first call and fires 10, then 2 and fires 20, then 3 and stops. The
        // limit is needed: Update also dispatches what handlers add, so endless firing would keep
        // it from returning.
        if (calls.size() < 3) pool.Fire(this, CountEventArg::Create(static_cast<int32_t>(calls.size()) * 10));
    };
    pool.Subscribe(CountEventArg::EventId(), a.Handler());
    pool.Fire(this, CountEventArg::Create(0));
    pool.Update(0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "a:10", "a:20"}));
}

TEST_F(EventPoolTest, HandlersAreKnownByObjectAndMemberFunction) {
    Listener a = Make("a"), b = Make("b");
    const int32_t id = CountEventArg::EventId();
    pool.Subscribe(id, a.Handler());
    pool.Subscribe(id, b.Handler());
    EXPECT_TRUE(pool.Check(id, EventHandler::Bind(&a, &Listener::On)));
    EXPECT_EQ(pool.Count(id), 2);
    EXPECT_EQ(MessageOf([&] { pool.Subscribe(id, a.Handler()); }),
              "Event '" + std::to_string(id) + "' not allow duplicate handler.");
    pool.FireNow(this, CountEventArg::Create(5));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:5", "b:5"}));
    pool.Unsubscribe(id, EventHandler::Bind(&a, &Listener::On));
    EXPECT_FALSE(pool.Check(id, a.Handler()));
    EXPECT_TRUE(pool.Check(id, b.Handler()));
    EXPECT_EQ(pool.EventHandlerCount(), 1);
}

TEST_F(EventPoolTest, AHandlerMayUnsubscribeItselfOrTheNextOneDuringDispatch) {
    const int32_t id = CountEventArg::EventId();
    struct Case {
        const char* what;
        int remover;  // which listener unsubscribes during its call
        int removed;  // whom it unsubscribes
        std::vector<std::string> firstDispatch;
        std::vector<std::string> secondDispatch;
    };
    // A removed handler is skipped at once if its turn is still to come: l1 removes l2, and l2:1
    // is missing. If it has already run, as l0 has when l2 removes it, only the second dispatch
    // lacks it.
    const Case cases[] = {
        {"itself", 1, 1, {"l0:1", "l1:1", "l2:1"}, {"l0:2", "l2:2"}},
        {"the next handler", 1, 2, {"l0:1", "l1:1"}, {"l0:2", "l1:2"}},
        {"an earlier handler", 2, 0, {"l0:1", "l1:1", "l2:1"}, {"l1:2", "l2:2"}},
        {"the last handler, itself", 2, 2, {"l0:1", "l1:1", "l2:1"}, {"l0:2", "l1:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // Filled completely before anyone subscribes, since a growing vector would move the
        // listeners and leave the handlers with old addresses.
        std::vector<Listener> l{Make("l0"), Make("l1"), Make("l2")};
        for (auto& x : l) pool.Subscribe(id, x.Handler());
        bool done = false;
        l[static_cast<size_t>(c.remover)].onCall = [&] {
            // The remover may be called again in the second dispatch, where unsubscribing the same
            // handler twice would raise an error.
            if (done) return;
            done = true;
            pool.Unsubscribe(id, l[static_cast<size_t>(c.removed)].Handler());
        };
        pool.Fire(this, CountEventArg::Create(1));
        pool.Update(0, 0);
        EXPECT_EQ(calls, c.firstDispatch);
        calls.clear();
        pool.FireNow(this, CountEventArg::Create(2));
        EXPECT_EQ(calls, c.secondDispatch);
        // The pool outlives this row but the listeners do not, so whoever is still subscribed must
        // leave before the vector is destroyed.
        for (auto& x : l)
            if (pool.Check(id, x.Handler())) pool.Unsubscribe(id, x.Handler());
    }
}

TEST_F(EventPoolTest, AHandlerSubscribedDuringADispatchIsFirstCalledByTheNext) {
    const int32_t id = CountEventArg::EventId();
    Listener a = Make("a"), late = Make("late");
    bool subscribed = false;
    a.onCall = [&] {
        // Without the flag the second dispatch would subscribe the same handler again and raise
        // the duplicate error.
        if (subscribed) return;
        subscribed = true;
        pool.Subscribe(id, late.Handler());
    };
    pool.Subscribe(id, a.Handler());
    pool.FireNow(this, CountEventArg::Create(1));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
    // The new handler counts as subscribed right away, although the dispatch that added it did not
    // call it.
    EXPECT_EQ(pool.Count(id), 2);
    pool.FireNow(this, CountEventArg::Create(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:2", "late:2"}));
}

TEST_F(EventPoolTest, TheRecordIsClearedAfterDispatchAndReused) {
    const int32_t id = CountEventArg::EventId();
    CountEventArg* seen = nullptr;
    int32_t valueSeen = 0;
    EventHandler h = [&](void*, GameEventArgs& e) {
        seen = &static_cast<CountEventArg&>(e);
        // Copied during the call, because the record is already cleared when FireNow returns.
        valueSeen = seen->Value;
    };
    pool.Subscribe(id, h);
    CountEventArg* e = CountEventArg::Create(9);
    pool.FireNow(this, e);
    EXPECT_EQ(valueSeen, 9);
    EXPECT_EQ(e->Value, 0);  // Clear ran; the record is back in the pool
    // The same address comes back, which shows that the record was reused and not newly made.
    EXPECT_EQ(CountEventArg::Create(4), e);
    EXPECT_EQ(e->Value, 4);
    // This record is not fired, so no dispatch returns it and the test has to.
    ReferencePool::Release(e);
    // A lambda handler is found again only through the same delegate.
    EXPECT_TRUE(pool.Check(id, h));
    pool.Unsubscribe(id, h);
}

TEST_F(EventPoolTest, ModeAndArgumentMisuseRaisesTheFixedMessages) {
    EventPool strict(EventPoolMode::Default);
    Listener a = Make("a"), b = Make("b");
    const int32_t id = CountEventArg::EventId();
    const std::string sid = std::to_string(id);
    strict.Subscribe(id, a.Handler());
    // This is a different listener, so the complaint is about a second handler for the id, not
    // about a duplicate.
    EXPECT_EQ(MessageOf([&] { strict.Subscribe(id, b.Handler()); }),
              "Event '" + sid + "' not allow multi handler.");
    const int32_t other = eventtest::OtherEventArg::EventId();
    EXPECT_EQ(MessageOf([&] { strict.FireNow(this, ReferencePool::Acquire<eventtest::OtherEventArg>()); }),
              "Event '" + std::to_string(other) + "' not allow no handler.");
    EXPECT_EQ(MessageOf([&] { pool.Subscribe(id, EventHandler()); }), "Event handler is invalid.");
    EXPECT_EQ(MessageOf([&] { pool.Unsubscribe(id, EventHandler()); }), "Event handler is invalid.");
    EXPECT_EQ(MessageOf([&] { pool.Unsubscribe(id, a.Handler()); }),
              "Event '" + sid + "' not exists specified handler.");
    EXPECT_EQ(MessageOf([&] { pool.Fire(this, nullptr); }), "Event is invalid.");
    EXPECT_EQ(MessageOf([&] { pool.FireNow(this, nullptr); }), "Event is invalid.");
    // A record without handlers goes to the default handler, or silently back to the pool.
    pool.FireNow(this, ReferencePool::Acquire<eventtest::OtherEventArg>());
    int defaults = 0;
    pool.SetDefaultHandler([&](void*, GameEventArgs&) { ++defaults; });
    pool.FireNow(this, ReferencePool::Acquire<eventtest::OtherEventArg>());
    // Only the second record is counted, as the first was fired before the default handler was
    // set.
    EXPECT_EQ(defaults, 1);
    // TearDown shuts down only the fixture's pool, so this local one is shut down here.
    strict.Shutdown();
}

TEST_F(EventPoolTest, AThrowingHandlerLeavesTheRestOfTheQueueForTheNextUpdate) {
    Listener a = Make("a");
    a.onCall = [&] {
        if (calls.size() == 1) throw std::runtime_error("handler failed");
    };
    pool.Subscribe(CountEventArg::EventId(), a.Handler());
    pool.Fire(this, CountEventArg::Create(1));
    pool.Fire(this, CountEventArg::Create(2));
    EXPECT_THROW(pool.Update(0, 0), std::runtime_error);
    // The record whose handler threw has already left the queue, so only the second remains and
    // a:1 is not repeated by the next Update.
    EXPECT_EQ(pool.EventCount(), 1);
    pool.Update(0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:2"}));
}
