/*
 * Drives the static GameFrameEntry with small test modules and checks which module a request
 * yields, the order of ticking and shutdown, and the message each bad request raises. Each test
 * manager combines a ticking module base with a plain interface, and the registrations link the
 * two by name. Modules append their names to a vector owned by the fixture, so one list of strings
 * shows the order of the calls. GameFrameEntry keeps its modules between calls, so the fixture
 * shuts it down after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/EventManager.h"
#include "framework/core/GameFrameEntry.h"

namespace GameFrame {
// Points at the running test's list and is null between tests. It is a global because
// GameFrameEntry creates the modules itself, which leaves no place to pass the list in.
std::vector<std::string>* g_ticks = nullptr;

// The priority is a template argument, so each manager fixes its place in the tick order through
// its base class alone.
template <int P>
class TickingManager : public GameFrameModule {
public:
    explicit TickingManager(std::string name) : m_Name(std::move(name)) {}
    int32_t Priority() const override { return P; }
    void Update(float, float) override {
        if (g_ticks) g_ticks->push_back(m_Name);
    }
    void Shutdown() override {
        // The tilde keeps shutdown records apart from tick records in the same list, as in "high"
        // and "~high".
        if (g_ticks) g_ticks->push_back("~" + m_Name);
    }

private:
    std::string m_Name;
};

class ITestFirstManager {
public:
    virtual ~ITestFirstManager() = default;
};
// Shares priority 0 with TestSecondManager, so only the request order can decide which of the two
// ticks first.
class TestFirstManager final : public TickingManager<0>, public ITestFirstManager {
public:
    TestFirstManager() : TickingManager("first") {}
};
class ITestSecondManager {
public:
    virtual ~ITestSecondManager() = default;
};
class TestSecondManager final : public TickingManager<0>, public ITestSecondManager {
public:
    TestSecondManager() : TickingManager("second") {}
};
class ITestHighManager {
public:
    virtual ~ITestHighManager() = default;
};
class TestHighManager final : public TickingManager<7>, public ITestHighManager {
public:
    TestHighManager() : TickingManager("high") {}
};
class ITestLowManager {
public:
    virtual ~ITestLowManager() = default;
};
class TestLowManager final : public TickingManager<-2>, public ITestLowManager {
public:
    TestLowManager() : TickingManager("low") {}
};
// Has an interface registration but no TestMissingManager to go with it, which makes the lookup by
// name fail.
class ITestMissingManager {
public:
    virtual ~ITestMissingManager() = default;
};
class ITestBrokenManager {
public:
    virtual ~ITestBrokenManager() = default;
};
class TestBrokenManager : public ITestBrokenManager {};  // not a module

// The registered names matter: the implementation is looked up under the interface's name without
// its leading I, so GameFrame.ITestFirstManager leads to GameFrame.TestFirstManager. Renaming one
// string without the other breaks the pair.
GAMEFRAME_REGISTER_INTERFACE(ITestFirstManager, "GameFrame.ITestFirstManager");
GAMEFRAME_REGISTER_TYPE(TestFirstManager, "GameFrame.TestFirstManager", GameFrameModule, ITestFirstManager);
GAMEFRAME_REGISTER_INTERFACE(ITestSecondManager, "GameFrame.ITestSecondManager");
GAMEFRAME_REGISTER_TYPE(TestSecondManager, "GameFrame.TestSecondManager", GameFrameModule,
                        ITestSecondManager);
GAMEFRAME_REGISTER_INTERFACE(ITestHighManager, "GameFrame.ITestHighManager");
GAMEFRAME_REGISTER_TYPE(TestHighManager, "GameFrame.TestHighManager", GameFrameModule, ITestHighManager);
GAMEFRAME_REGISTER_INTERFACE(ITestLowManager, "GameFrame.ITestLowManager");
GAMEFRAME_REGISTER_TYPE(TestLowManager, "GameFrame.TestLowManager", GameFrameModule, ITestLowManager);
GAMEFRAME_REGISTER_INTERFACE(ITestMissingManager, "GameFrame.ITestMissingManager");
GAMEFRAME_REGISTER_INTERFACE(ITestBrokenManager, "GameFrame.ITestBrokenManager");
// GameFrameModule is left out of the bases here, so the type is found by name but cannot be
// created as a module.
GAMEFRAME_REGISTER_TYPE(TestBrokenManager, "GameFrame.TestBrokenManager", ITestBrokenManager);
}  // namespace GameFrame

namespace outside {
// Registered under a name outside the GameFrame namespace, so a request for it is refused before
// an implementation is looked for.
class IOutsideManager {
public:
    virtual ~IOutsideManager() = default;
};
}  // namespace outside
GAMEFRAME_REGISTER_INTERFACE(outside::IOutsideManager, "Outside.IOutsideManager");

using namespace GameFrame;

namespace {
class GameFrameEntryTest : public ::testing::Test {
protected:
    void SetUp() override { g_ticks = &ticks; }
    void TearDown() override {
        // Shutdown has to come before the pointer is reset, because the modules still write to the
        // list while they shut down. The reset then keeps the global from pointing into a
        // destroyed fixture.
        GameFrameEntry::Shutdown();
        g_ticks = nullptr;
    }
    std::vector<std::string> ticks;
};
}  // namespace

TEST_F(GameFrameEntryTest, ModulesTickByPriorityThenInTheOrderTheyWereFirstRequested) {
    // The request order second, low, first, high differs from the priority order, so a list kept
    // purely in request order would fail the check below.
    GameFrameEntry::GetModule<ITestSecondManager>();
    GameFrameEntry::GetModule<ITestLowManager>();
    GameFrameEntry::GetModule<ITestFirstManager>();
    GameFrameEntry::GetModule<ITestHighManager>();
    // Repeated requests return the existing instance, which is also why the count stays at 4 after
    // six calls.
    EXPECT_EQ(GameFrameEntry::GetModule<ITestSecondManager>(),
              GameFrameEntry::GetModule<ITestSecondManager>());
    EXPECT_EQ(GameFrameEntry::ModuleCount(), 4);
    GameFrameEntry::Update(0.1f, 0.1f);
    // Priorities run from high to low: 7, then 0 and 0, then -2. Second comes before first because
    // it was requested earlier.
    EXPECT_EQ(ticks, (std::vector<std::string>{"high", "second", "first", "low"}));
    ticks.clear();
    GameFrameEntry::Shutdown();
    // Shutdown runs in the same order as the ticks, not in reverse.
    EXPECT_EQ(ticks, (std::vector<std::string>{"~high", "~second", "~first", "~low"}));
    EXPECT_EQ(GameFrameEntry::ModuleCount(), 0);
}

TEST_F(GameFrameEntryTest, AskingForAModuleWronglyRaisesTheFixedMessages) {
    struct Case {
        std::function<void()> ask;
        std::string message;
    };
    // The cases follow the stages of a request: the type must be an interface, its name must lie
    // in GameFrame, the implementation must be registered, and it must be creatable as a module.
    const Case cases[] = {
        {[] { GameFrameEntry::GetModule<EventManager>(); },
         "You must get module by interface, but 'GameFrame.EventManager' is not."},
        {[] { GameFrameEntry::GetModule<outside::IOutsideManager>(); },
         "You must get a Game Frame module, but 'Outside.IOutsideManager' is not."},
        {[] { GameFrameEntry::GetModule<ITestMissingManager>(); },
         "Can not find Game Frame module type 'GameFrame.TestMissingManager'."},
        {[] { GameFrameEntry::GetModule<ITestBrokenManager>(); },
         "Can not create module 'GameFrame.TestBrokenManager'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.ask();
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const GameFrameException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A refused request must leave nothing behind in the module list.
    EXPECT_EQ(GameFrameEntry::ModuleCount(), 0);
}

TEST_F(GameFrameEntryTest, TheEventManagerIsServedByItsInterfaceAndTicksFirst) {
    GameFrameEntry::GetModule<ITestFirstManager>();
    IEventManager* events = GameFrameEntry::GetModule<IEventManager>();
    ASSERT_NE(events, nullptr);
    // ITestFirstManager was requested earlier with priority 0, so the event manager can only be in
    // front through a higher priority. The cast goes across from the interface to the module base
    // of the same object, since the two pointers may differ in address.
    EXPECT_EQ(GameFrameEntry::Modules().front(), dynamic_cast<GameFrameModule*>(events));
}
