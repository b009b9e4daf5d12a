// Procedure machinery: building the list from the scene, entering the
// entrance at the end of the first frame, changing on a tick or on a
// change request, and shutting down.
#include <gtest/gtest.h>

#include "framework/components/ComponentFixture.h"
#include "framework/components/FsmComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/procedure/ProcedureComponent.h"
#include "framework/components/procedure/ProcedureEvents.h"
#include "framework/components/procedure/ProcedureSubscriberBase.h"
#include "framework/core/GameFrameException.h"

namespace fwtest {

using namespace GameFrame;

// Runs a procedure state machine frame by frame on the component fixture and compares the exact
// order of its callbacks. Test procedures write one line per callback into a shared journal, so a
// single vector of strings states both what ran and in which order. The procedures are found by
// registered name, so a test sets the name list and the entrance before the first Step(), which
// builds and starts the machine. The journal is a function static that outlives a test, which is
// why SetUp clears it. The final test drives Fsm directly, without an engine.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Self is the deriving class itself, which lets one template journal each procedure under its own
// name. Name() yields the registered name without its prefix: "fwtest.TestBoot" is journaled as
// "TestBoot.OnInit".
template <class Self>
class Journaled : public ProcedureSubscriberBase {
public:
    void OnInit(ProcedureOwner* owner) override {
        ProcedureSubscriberBase::OnInit(owner);
        Journal().push_back(Name() + ".OnInit");
    }
    void OnEnter(ProcedureOwner* owner) override {
        ProcedureSubscriberBase::OnEnter(owner);
        Journal().push_back(Name() + ".OnEnter");
    }
    // The flag gets its own journal text, so a test can tell an ordinary change from leaving
    // because the machine stops.
    void OnLeave(ProcedureOwner* owner, bool isShutdown) override {
        ProcedureSubscriberBase::OnLeave(owner, isShutdown);
        Journal().push_back(Name() + (isShutdown ? ".OnLeave(shutdown)" : ".OnLeave"));
    }
    void OnDestroy(ProcedureOwner* owner) override {
        ProcedureSubscriberBase::OnDestroy(owner);
        Journal().push_back(Name() + ".OnDestroy");
    }
    static std::string Name() { return std::string(Type::Of<Self>()->Name()); }
};

// Changes to TestPlay on its first tick, as the launch procedure does.
class TestBoot final : public Journaled<TestBoot> {
public:
    void OnUpdate(ProcedureOwner* owner, float, float) override;
};
class TestPlay final : public Journaled<TestPlay> {};
class TestNext final : public Journaled<TestNext> {};
// The int constructor suppresses the implicit default one, so the type can be looked up by name
// but no instance can be made from the name alone.
class NoDefault final : public ProcedureSubscriberBase {
public:
    explicit NoDefault(int) {}
};

// Defined out of class because ChangeState needs TestPlay, which is declared after TestBoot. The
// journal line comes before the change so that it precedes the OnLeave and OnEnter lines the
// change causes.
void TestBoot::OnUpdate(ProcedureOwner* owner, float, float) {
    Journal().push_back("TestBoot.OnUpdate");
    ChangeState<TestPlay>(owner);
}

GAMEFRAME_REGISTER_TYPE(TestBoot, "fwtest.TestBoot", ProcedureSubscriberBase);
GAMEFRAME_REGISTER_TYPE(TestPlay, "fwtest.TestPlay", ProcedureSubscriberBase);
GAMEFRAME_REGISTER_TYPE(TestNext, "fwtest.TestNext", ProcedureSubscriberBase);
GAMEFRAME_REGISTER_TYPE(NoDefault, "fwtest.NoDefault", ProcedureSubscriberBase);

struct EnterRecorder {
    std::vector<const Type*> entered;
    void On(void*, GameEventArgs& e) {
        // The cast relies on this handler being subscribed under the id of EnterProcedureEventArg
        // and no other.
        entered.push_back(static_cast<EnterProcedureEventArg&>(e).ProcedureType);
    }
};

// Another listener of the change request, so the request's dispatch goes on
// after the procedure that it enters has subscribed.
struct ChangeListener {
    int heard = 0;
    void On(void*, GameEventArgs&) { ++heard; }
};

class ProcedureTest : public ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        Journal().clear();
        Add<FsmComponent>("Fsm");
        procedures = Add<ProcedureComponent>("Procedure");
        events->Subscribe(EnterProcedureEventArg::EventId(),
                          EventHandler::Bind(&entered, &EnterRecorder::On));
    }
    ProcedureComponent* procedures = nullptr;
    EnterRecorder entered;
};

TEST_F(ProcedureTest, TheEntranceIsEnteredAtTheEndOfTheFirstFrameAndTicksInTheFsmManager) {
    procedures->m_AvailableProcedureTypeNames = {"fwtest.TestBoot", "fwtest.TestPlay", "fwtest.TestNext"};
    procedures->m_EntranceProcedureTypeName = "fwtest.TestBoot";
    // One frame initialises all three in list order, then enters only the entrance. No OnUpdate
    // appears yet, so ticking starts with the next frame.
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"TestBoot.OnInit", "TestPlay.OnInit", "TestNext.OnInit",
                                                   "TestBoot.OnEnter"}));
    EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<TestBoot>());
    EXPECT_TRUE(procedures->HasProcedure<TestNext>());
    Journal().clear();
    Step();  // the boot procedure changes on its first tick; its entry event arrives now
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"TestBoot.OnUpdate", "TestBoot.OnLeave", "TestPlay.OnEnter"}));
    // TestPlay has been entered by now, but its event is not here: an entry is announced one frame
    // later, so TestPlay joins the list only after the next Step().
    EXPECT_EQ(entered.entered, std::vector<const Type*>{Type::Of<TestBoot>()});
    Step();
    EXPECT_EQ(entered.entered, (std::vector<const Type*>{Type::Of<TestBoot>(), Type::Of<TestPlay>()}));
    EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<TestPlay>());
    EXPECT_GT(procedures->CurrentProcedureTime(), 0.0f);
}

TEST_F(ProcedureTest, AChangeRequestSwitchesAtOnceAndOnlyOnce) {
    procedures->m_AvailableProcedureTypeNames = {"fwtest.TestPlay", "fwtest.TestNext"};
    procedures->m_EntranceProcedureTypeName = "fwtest.TestPlay";
    Step();
    ChangeListener other;
    events->Subscribe(ChangeProcedureEventArg::EventId(), EventHandler::Bind(&other, &ChangeListener::On));
    Journal().clear();
    // FireNow dispatches inside the call, so the switch is checked without a Step().
    events->FireNow(this, ChangeProcedureEventArg::Create<TestNext>());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"TestPlay.OnLeave", "TestNext.OnEnter"}));
    EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<TestNext>());
    EXPECT_EQ(other.heard, 1);
    // Only the current procedure listens: one handler of the procedures is on the bus.
    EXPECT_EQ(events->Count(ChangeProcedureEventArg::EventId()), 2);
    Journal().clear();
    // The way back shows that TestNext took over listening when it was entered.
    events->FireNow(this, ChangeProcedureEventArg::Create<TestPlay>());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"TestNext.OnLeave", "TestPlay.OnEnter"}));
    // The listener is a local while the bus lives on in the fixture, so it must be removed before
    // the test returns. Binding the same object and method again identifies the handler.
    events->Unsubscribe(ChangeProcedureEventArg::EventId(), EventHandler::Bind(&other, &ChangeListener::On));
}

TEST_F(ProcedureTest, ConfigurationErrorsAreLoggedAndLeaveTheMachineUnstarted) {
    struct Case {
        std::vector<std::string> names;
        std::string entrance;
        std::string message;
    };
    const Case cases[] = {
        {{"fwtest.TestPlay", "fwtest.Nope"}, "fwtest.TestPlay", "Can not find procedure type 'fwtest.Nope'."},
        {{"fwtest.NoDefault"}, "fwtest.NoDefault", "Can not create procedure instance 'fwtest.NoDefault'."},
        {{"fwtest.TestPlay"}, "fwtest.TestBoot", "Entrance procedure is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case needs a fresh engine. TearDown goes first because gtest has already run SetUp,
        // and the loop ends on a SetUp that gtest's own TearDown then matches.
        TearDown();
        SetUp();
        procedures->m_AvailableProcedureTypeNames = c.names;
        procedures->m_EntranceProcedureTypeName = c.entrance;
        Step(2);
        EXPECT_TRUE(log->Contains(host::LogLevel::Error, c.message));
        EXPECT_EQ(procedures->CurrentProcedure(), nullptr);
        // In the first case TestPlay is valid and listed first, yet it gets no OnInit: one bad
        // name stops the machine before any procedure is initialised.
        EXPECT_TRUE(Journal().empty());
    }
}

TEST_F(ProcedureTest, ShuttingDownLeavesTheCurrentProcedureAndDestroysEveryOne) {
    procedures->m_AvailableProcedureTypeNames = {"fwtest.TestPlay", "fwtest.TestNext"};
    procedures->m_EntranceProcedureTypeName = "fwtest.TestPlay";
    Step();
    Journal().clear();
    // Destroying the engine shuts the machine down: the current procedure leaves first, then all
    // are destroyed in list order. TestNext was never entered, so it has no OnLeave.
    engine.reset();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"TestPlay.OnLeave(shutdown)", "TestPlay.OnDestroy",
                                                   "TestNext.OnDestroy"}));
}

TEST(FsmRules, MisuseRaisesTheFixedMessages) {
    struct Owner {};
    class A : public FsmState<Owner> {};
    Owner owner;
    Fsm<Owner>::StateList none;
    // A machine without states is refused at creation.
    EXPECT_THROW(Fsm<Owner>::Create("f", &owner, std::move(none)), GameFrameException);
    Fsm<Owner>::StateList states;
    states.push_back(std::make_unique<A>());
    auto fsm = Fsm<Owner>::Create("f", &owner, std::move(states));
    try {
        // int is no state of this machine, so the start is refused. The machine stays unstarted,
        // which the valid Start<A>() below depends on.
        fsm->Start(Type::Of<int>());
        FAIL();
    } catch (const GameFrameException& e) {
        EXPECT_NE(std::string(e.what()).find("can not start state"), std::string::npos);
    }
    fsm->Start<A>();
    EXPECT_THROW(fsm->Start<A>(), GameFrameException);  // running already
    fsm->Shutdown();
    EXPECT_TRUE(fsm->IsDestroyed());
    EXPECT_FALSE(fsm->IsRunning());
}

}  // namespace fwtest
