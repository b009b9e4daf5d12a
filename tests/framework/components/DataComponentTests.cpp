/*
 * Checks the order in which data modules are initialised, loaded, ticked and shut down, and how
 * DataComponent builds them from a list of type names. The test modules append a line to a shared
 * trace at each call, and the tests compare the whole trace. The types are registered by name at
 * file scope so that the component can create them from its list. The trace pointer has to be set
 * before a module runs and stay set until the framework has shut down, as shutting down writes to
 * it too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/ExceptionText.h"
#include "framework/FrameworkFixture.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/DataComponent.h"
#include "framework/components/DataSubscriberBase.h"
#include "framework/components/EventComponent.h"
#include "framework/components/GameEntry.h"

using testsupport::MessageOf;

using namespace GameFrame;

namespace datatest {
// Points at the running test's own trace. TracedData uses it without a null check, so these
// modules can run only between the fixture's SetUp and TearDown.
std::vector<std::string>* g_trace = nullptr;

class TracedData : public Data {
public:
    void Init() override { g_trace->push_back("init " + std::string(Name())); }
    void Load() override {
        g_trace->push_back("load " + std::string(Name()));
        // A module that leaves this false, as DataLazy does, is loaded but gets no ticks.
        SetIsLoaded(loads);
    }
    void Shutdown() override { g_trace->push_back("shutdown " + std::string(Name())); }
    void OnUpdate(float, float) override { g_trace->push_back("tick " + std::string(Name())); }
    bool loads = true;
};
class DataAlpha final : public TracedData {};
class DataBeta final : public TracedData {};
class DataGamma final : public TracedData {};
class DataLazy final : public TracedData {
public:
    DataLazy() { loads = false; }
};

struct PingEventArg : EventArgs<PingEventArg> {};
// Subscribes in Init, so it hears events even before Load. InitEventSubscriber comes before the
// first Subscribe, and Clear in Shutdown takes the handlers back.
class DataListening final : public DataSubscriberBase {
public:
    void Init() override {
        InitEventSubscriber();
        Subscribe(PingEventArg::EventId(), EventHandler::Bind(this, &DataListening::OnPing));
    }
    void Load() override { SetIsLoaded(true); }
    void Shutdown() override { Clear(); }
    void OnPing(void*, GameEventArgs&) { ++pings; }
    int pings = 0;
};
}  // namespace datatest

GAMEFRAME_REGISTER_TYPE(datatest::DataAlpha, "Test.DataAlpha", GameFrame::Data);
GAMEFRAME_REGISTER_TYPE(datatest::DataBeta, "Test.DataBeta", GameFrame::Data);
// Registered without a prefix, so one and the same text names it in the component's list, in the
// trace and in GetData.
GAMEFRAME_REGISTER_TYPE(datatest::DataGamma, "DataGamma", GameFrame::Data);
GAMEFRAME_REGISTER_TYPE(datatest::DataListening, "Test.DataListening", GameFrame::DataSubscriberBase);

using namespace datatest;

namespace {
class DataComponentTest : public frameworktest::FrameworkFixture {
protected:
    // The trace is set before the components are added, and no module is created until a test asks
    // for one.
    void SetUp() override {
        FrameworkFixture::SetUp();
        g_trace = &trace;
        Add<BaseComponent>("Base");
        Add<EventComponent>("Event");
    }
    void TearDown() override {
        // Has to run first: it shuts down the remaining modules, and they still write to the
        // trace.
        FrameworkFixture::TearDown();
        g_trace = nullptr;
    }
    // A data component whose list is set before it starts.
    DataComponent* AddData(std::vector<DataItem> items) {
        // Built outside the scene so that dataItems is filled in before the component can start;
        // the list is read at start. The scene then owns the object, and the returned pointer is
        // valid until the object is destroyed.
        auto obj = std::make_unique<host::GameObject>("Data");
        auto* c = obj->AddComponent<DataComponent>();
        c->dataItems = std::move(items);
        engine->scene().Add(std::move(obj), root);
        return c;
    }
    std::vector<std::string> trace;
};

}  // namespace

// DataBeta goes first with priority 5 although it was added second. The three with priority 0 keep
// their order of addition. DataLazy has no tick line because it did not report itself loaded.
// Shutdown runs through the same order backwards.
TEST_F(DataComponentTest, ModulesRunByPriorityThenOrderOfAdditionAndShutDownInReverse) {
    IDataManager* data = GameFrameEntry::GetModule<IDataManager>();
    data->AddData(std::make_unique<DataAlpha>(), 0);
    data->AddData(std::make_unique<DataBeta>(), 5);
    data->AddData(std::make_unique<DataGamma>(), 0);
    data->AddData(std::make_unique<DataLazy>(), 0);
    data->InitAllData();
    data->LoadAllData();
    Step();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"init DataBeta", "init DataAlpha", "init DataGamma", "init DataLazy",
                                        "load DataBeta", "load DataAlpha", "load DataGamma", "load DataLazy",
                                        "tick DataBeta", "tick DataAlpha", "tick DataGamma"}));
    // Emptied so that the next comparison sees nothing but the shutdown lines. TearDown calls
    // Shutdown once more, by then without modules.
    trace.clear();
    GameFrameEntry::Shutdown();
    EXPECT_EQ(trace, (std::vector<std::string>{"shutdown DataLazy", "shutdown DataGamma",
                                               "shutdown DataAlpha", "shutdown DataBeta"}));
}

TEST_F(DataComponentTest, TheComponentBuildsTheEnabledModulesOfItsListWhenItStarts) {
    DataComponent* c = AddData({{true, "Test.DataAlpha"}, {false, "Test.DataBeta"}, {true, "DataGamma"}});
    // Adding the component builds nothing yet; the modules appear with the first frame. They are
    // initialised there but not loaded, so the trace has no load lines.
    EXPECT_EQ(c->DataCount(), 0);
    Step();
    EXPECT_EQ(c->DataCount(), 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"init DataAlpha", "init DataGamma"}));
    EXPECT_NE(c->GetData<DataAlpha>(), nullptr);
    EXPECT_EQ(c->GetData("DataGamma"), c->GetData<DataGamma>());
    // A missing module gives null when looked up by name, but an error when looked up by type, as
    // the next line shows.
    EXPECT_EQ(c->GetData("DataBeta"), nullptr);
    EXPECT_EQ(MessageOf([&] { c->GetData<DataBeta>(); }), "Data Type 'Test.DataBeta' is not exist.");
    EXPECT_EQ(MessageOf([&] { c->GetData(""); }), "Param data name invaild.");
    EXPECT_EQ(MessageOf([&] { c->AddData<DataAlpha>(); }), "Data Type 'Test.DataAlpha' is already exist.");
    EXPECT_EQ(MessageOf([&] { c->AddData(nullptr); }), "Can not add null data");
}

// One bad entry rejects the whole list: DataAlpha stands before it and DataGamma after it, yet the
// count stays 0. The second case names a type that exists but is not a Data, so it gets past the
// lookup and fails at creation with the other message.
TEST_F(DataComponentTest, AnUnknownOrNonDataTypeInTheListIsLoggedAndNothingIsBuilt) {
    struct Case {
        const char* name;
        std::string message;
    };
    const Case cases[] = {
        {"Test.NoSuchData", "Can not find data type 'Test.NoSuchData'."},
        {"GameFrame.EventManager", "Can not create data instance 'GameFrame.EventManager'."}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DataComponent* c = AddData({{true, "Test.DataAlpha"}, {true, k.name}, {true, "DataGamma"}});
        Step();
        // This lookup also marks the error line as expected for LogGuard, which would otherwise
        // fail the test at its end.
        EXPECT_TRUE(log->Contains(host::LogLevel::Error, k.message));
        EXPECT_EQ(c->DataCount(), 0);
        // Removes this case's component and runs a frame, so the next case starts without it.
        host::Destroy(c->gameObject());
        Step();
    }
}

TEST_F(DataComponentTest, ASubscribingModuleHearsEventsUntilItClearsItsLedger) {
    DataComponent* c = AddData({{true, "Test.DataListening"}});
    Step();
    c->LoadAllData();
    auto* m = c->GetData<DataListening>();
    auto* events = GameEntry::GetComponent<EventComponent>();
    // FireNow delivers during the call, so the ping can be checked without a Step.
    events->FireNow(this, ReferencePool::Acquire<PingEventArg>());
    EXPECT_EQ(m->pings, 1);
    // Called by hand to see the handler count drop to 0. TearDown shuts the module down again, so
    // clearing twice has to work.
    m->Shutdown();
    EXPECT_EQ(events->EventHandlerCount(), 0);
}
