/*
 * Checks event delivery and the ledger that ties subscriptions to an owner. Fire queues an event
 * until the next frame, while FireNow calls the handlers at once. A ledger passes handlers on to
 * the shared event bus and callbacks to bindable properties, remembers them, and takes them back
 * when it is released to the pool. The tests count handler calls and registered handlers before
 * and after a release, including when the event component or the whole core has already gone. The
 * last test fires from several threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/EventSubscriber.h"
#include "framework/components/GameEntry.h"
#include "framework/core/EventManager.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameException.h"

using namespace GameFrame;

namespace subtest {
struct SubscriberPing : EventArgs<SubscriberPing> {
    static SubscriberPing* Create() { return Acquire(); }
};
struct PongEventArg : EventArgs<PongEventArg> {
    static PongEventArg* Create() { return Acquire(); }
};
struct NumberEventArg : EventArgs<NumberEventArg> {
    int32_t Value = 0;
    static NumberEventArg* Create(int32_t value) {
        NumberEventArg* e = Acquire();
        e->Value = value;
        return e;
    }
    // Pooled events are reused, so the value is reset before the next Acquire.
    void Clear() override { Value = 0; }
};
struct Owner {
    int pings = 0, pongs = 0, values = 0;
    void OnPing(void*, GameEventArgs&) { ++pings; }
    void OnPong(void*, GameEventArgs&) { ++pongs; }
    void OnValue(int) { ++values; }
};
}  // namespace subtest

using subtest::Owner;
using subtest::PongEventArg;
using subtest::SubscriberPing;

namespace {
class EventSubscriberTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Add<BaseComponent>("Base");
        events = Add<EventComponent>("Event");
    }
    EventComponent* events = nullptr;
};
}  // namespace

TEST_F(EventSubscriberTest, EventsFiredInOneFrameAreHandledAtTheStartOfTheNext) {
    Owner o;
    events->Subscribe(SubscriberPing::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
    Step();
    events->Fire(this, SubscriberPing::Create());
    EXPECT_EQ(o.pings, 0);
    Step();
    EXPECT_EQ(o.pings, 1);
    events->FireNow(this, SubscriberPing::Create());
    EXPECT_EQ(o.pings, 2);
    // A newly bound handler matches the subscribed one, since both name the same object and
    // method; no handle needs to be kept.
    events->Unsubscribe(SubscriberPing::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
}

TEST_F(EventSubscriberTest, ReleasingTheLedgerDropsEverySubscriptionAndCallback) {
    Owner o;
    BindableProperty<int> level(1);
    EventSubscriber* ledger = EventSubscriber::Create(&o);
    EXPECT_EQ(ledger->Owner, &o);
    ledger->Subscribe(SubscriberPing::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
    ledger->Subscribe(PongEventArg::EventId(), EventHandler::Bind(&o, &Owner::OnPong));
    ledger->Register(level, BindableProperty<int>::Callback::Bind(&o, &Owner::OnValue));
    level.SetValue(2);
    events->FireNow(this, SubscriberPing::Create());
    EXPECT_EQ(o.pings, 1);
    EXPECT_EQ(o.values, 1);
    // Two, not three: the callback for level is held by the property and not by the bus.
    EXPECT_EQ(events->EventHandlerCount(), 2);

    ReferencePool::Release(ledger);
    EXPECT_EQ(events->EventHandlerCount(), 0);
    EXPECT_EQ(level.CallbackCount(), 0);
    // The released ledger is still read here, which relies on the pool keeping the object instead
    // of deleting it.
    EXPECT_EQ(ledger->Owner, nullptr);
    EXPECT_TRUE(ledger->dicEventHandler.empty());
    // Both sources fire once more, and the unchanged counts show that nothing still reaches the
    // owner.
    events->FireNow(this, SubscriberPing::Create());
    level.SetValue(3);
    EXPECT_EQ(o.pings, 1);
    EXPECT_EQ(o.values, 1);
}

TEST_F(EventSubscriberTest, ReleasingAfterTheEventComponentIsGoneLeavesNoHandlerOnTheBus) {
    Owner o;
    BindableProperty<int> level(1);
    EventSubscriber* ledger = EventSubscriber::Create(&o);
    ledger->Subscribe(SubscriberPing::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
    ledger->Register(level, BindableProperty<int>::Callback::Bind(&o, &Owner::OnValue));
    // Fetched while the component still exists, so that the handlers can be inspected after it is
    // gone.
    IEventManager* bus = GameFrameEntry::GetModule<IEventManager>();
    host::Destroy(events->gameObject());
    Step();
    ASSERT_EQ(GameEntry::GetComponent<EventComponent>(), nullptr);
    // Taken before the release: asking for a module could create one, and an equal count
    // afterwards rules that out.
    const int32_t modules = GameFrameEntry::ModuleCount();
    EXPECT_NO_THROW(ReferencePool::Release(ledger));
    // The bus outlives its component (records still reach it directly): the
    // owner's handler is off it, and nothing was made anew.
    EXPECT_EQ(bus->EventHandlerCount(), 0);
    EXPECT_EQ(GameFrameEntry::ModuleCount(), modules);
    bus->FireNow(this, SubscriberPing::Create());
    level.SetValue(2);
    EXPECT_EQ(o.pings, 0);
    EXPECT_EQ(o.values, 0);
    EXPECT_EQ(ledger->Owner, nullptr);

    // With the core shut down as well, a release only empties the ledger.
    EventSubscriber* late = EventSubscriber::Create(&o);
    // Put straight into the ledger without touching the bus, so the release has an entry to drop
    // although no module holds it.
    late->dicEventHandler[SubscriberPing::EventId()].push_back(EventHandler::Bind(&o, &Owner::OnPing));
    GameFrameEntry::Shutdown();
    EXPECT_NO_THROW(ReferencePool::Release(late));
    EXPECT_EQ(GameFrameEntry::ModuleCount(), 0);
}

TEST_F(EventSubscriberTest, MisuseRaisesTheFixedMessages) {
    Owner o;
    EventSubscriber* ledger = EventSubscriber::Create(&o);
    // Gives the exception text, or a fixed text if nothing was thrown.
    auto messageOf = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const GameFrameException& e) {
            return e.what();
        }
        return "(no exception)";
    };
    EXPECT_EQ(messageOf([&] { ledger->Subscribe(1, EventHandler()); }), "Event handler is invalid.");
    EXPECT_EQ(messageOf([&] {
                  // Nothing was subscribed yet, so taking the handler back is an error and not a
                  // silent no-op.
                  ledger->UnSubscribe(SubscriberPing::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
              }),
              "Event '" + std::to_string(SubscriberPing::EventId()) + "' not exists specified handler.");
    ledger->Subscribe(SubscriberPing::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
    ledger->UnSubscribe(SubscriberPing::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
    EXPECT_EQ(events->EventHandlerCount(), 0);
    ReferencePool::Release(ledger);
}

TEST_F(EventSubscriberTest, RecordsFiredFromFourThreadsAreEachHandledOnceAtTheNextFrame) {
    constexpr int kThreads = 4, kPerThread = 10000;
    // One slot for each event, indexed by its value: thread 2 with i = 5 fires 20005. A lost event
    // leaves a 0 and a repeated one a 2.
    std::vector<int> seen(kThreads * kPerThread, 0);
    // The increment needs no lock, because queued events are handled inside Step on the test
    // thread. The handler refers to seen, so it is unsubscribed before seen goes out of scope.
    EventHandler count = [&](void*, GameEventArgs& e) {
        ++seen[static_cast<size_t>(static_cast<subtest::NumberEventArg&>(e).Value)];
    };
    events->Subscribe(subtest::NumberEventArg::EventId(), count);
    Step();
    // Holds the threads back until all have been created, so that their calls to Fire overlap as
    // much as possible.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i)
                events->Fire(nullptr, subtest::NumberEventArg::Create(t * kPerThread + i));
        });
    go = true;
    for (auto& th : threads) th.join();
    EXPECT_EQ(events->EventCount(), kThreads * kPerThread);
    // All 40000 slots are still 0: firing from another thread only queues the event.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), kThreads * kPerThread);
    Step();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), kThreads * kPerThread);
    EXPECT_EQ(events->EventCount(), 0);
    // A further frame must not deliver the same events again.
    Step();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), kThreads * kPerThread);
    events->Unsubscribe(subtest::NumberEventArg::EventId(), count);
}
