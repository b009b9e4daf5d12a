#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/FrameworkFixture.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/EventSubscriber.h"
#include "framework/core/GameFrameException.h"

using namespace GameFrame;

namespace subtest {
struct PingEventArg : EventArgs<PingEventArg> {
    static PingEventArg* Create() { return Acquire(); }
};
struct PongEventArg : EventArgs<PongEventArg> {
    static PongEventArg* Create() { return Acquire(); }
};
struct Owner {
    int pings = 0, pongs = 0, values = 0;
    void OnPing(void*, GameEventArgs&) { ++pings; }
    void OnPong(void*, GameEventArgs&) { ++pongs; }
    void OnValue(int) { ++values; }
};
}  // namespace subtest

using subtest::Owner;
using subtest::PingEventArg;
using subtest::PongEventArg;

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
    events->Subscribe(PingEventArg::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
    Step();
    events->Fire(this, PingEventArg::Create());
    EXPECT_EQ(o.pings, 0);
    Step();
    EXPECT_EQ(o.pings, 1);
    events->FireNow(this, PingEventArg::Create());
    EXPECT_EQ(o.pings, 2);
    events->Unsubscribe(PingEventArg::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
}

TEST_F(EventSubscriberTest, ReleasingTheLedgerDropsEverySubscriptionAndCallback) {
    Owner o;
    BindableProperty<int> level(1);
    EventSubscriber* ledger = EventSubscriber::Create(&o);
    EXPECT_EQ(ledger->Owner, &o);
    ledger->Subscribe(PingEventArg::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
    ledger->Subscribe(PongEventArg::EventId(), EventHandler::Bind(&o, &Owner::OnPong));
    ledger->Register(level, BindableProperty<int>::Callback::Bind(&o, &Owner::OnValue));
    level.SetValue(2);
    events->FireNow(this, PingEventArg::Create());
    EXPECT_EQ(o.pings, 1);
    EXPECT_EQ(o.values, 1);
    EXPECT_EQ(events->EventHandlerCount(), 2);

    ReferencePool::Release(ledger);
    EXPECT_EQ(events->EventHandlerCount(), 0);
    EXPECT_EQ(level.CallbackCount(), 0);
    EXPECT_EQ(ledger->Owner, nullptr);
    EXPECT_TRUE(ledger->dicEventHandler.empty());
    events->FireNow(this, PingEventArg::Create());
    level.SetValue(3);
    EXPECT_EQ(o.pings, 1);
    EXPECT_EQ(o.values, 1);
}

TEST_F(EventSubscriberTest, ReleasingAfterTheEventComponentIsGoneOnlyEmptiesTheLedger) {
    Owner o;
    EventSubscriber* ledger = EventSubscriber::Create(&o);
    ledger->Subscribe(PingEventArg::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
    host::Destroy(events->gameObject());
    Step();
    ReferencePool::Release(ledger);
    EXPECT_TRUE(ledger->dicEventHandler.empty());
}

TEST_F(EventSubscriberTest, MisuseRaisesTheFixedMessages) {
    Owner o;
    EventSubscriber* ledger = EventSubscriber::Create(&o);
    auto messageOf = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const GameFrameException& e) {
            return e.what();
        }
        return "(no exception)";
    };
    EXPECT_EQ(messageOf([&] { ledger->Subscribe(1, EventHandler()); }), "Event handler is invalid.");
    EXPECT_EQ(messageOf([&] { ledger->UnSubscribe(PingEventArg::EventId(), EventHandler::Bind(&o, &Owner::OnPing)); }),
              "Event '" + std::to_string(PingEventArg::EventId()) + "' not exists specified handler.");
    ledger->Subscribe(PingEventArg::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
    ledger->UnSubscribe(PingEventArg::EventId(), EventHandler::Bind(&o, &Owner::OnPing));
    EXPECT_EQ(events->EventHandlerCount(), 0);
    ReferencePool::Release(ledger);
}
