/*
 * Checks the registry of framework components and what a shutdown does to it. Components enter the
 * registry when created, are found by type, and leave when their object is destroyed. A shutdown
 * empties the registry at once and calls the handler, but the old base object, and the core with
 * it, goes only at the end of the frame. The restart tests build a new scene from that handler,
 * either deferred to the end of the frame or immediately, and check that the old objects do not
 * take the new core down.
 */
#include <gtest/gtest.h>

#include "framework/FrameworkFixture.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/SettingComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ReferencePool.h"
#include "host/core/Scene.h"

using namespace GameFrame;

namespace {
class GameEntryTest : public frameworktest::FrameworkFixture {};
}  // namespace

TEST_F(GameEntryTest, ComponentsRegisterWhenCreatedAndAreFoundByExactType) {
    auto* base = Add<BaseComponent>("Base");
    auto* events = Add<EventComponent>("Event");
    EXPECT_EQ(GameEntry::GetComponent<BaseComponent>(), base);
    EXPECT_EQ(GameEntry::GetComponent<EventComponent>(), events);
    EXPECT_EQ(GameEntry::GetComponent(Type::Find("GameFrame.EventComponent")), events);
    EXPECT_EQ(GameEntry::GetComponent<SettingComponent>(), nullptr);
    EXPECT_EQ(GameEntry::Components().size(), 2u);
}

TEST_F(GameEntryTest, ASecondComponentOfTheSameTypeIsRefusedAndTheFirstStays) {
    auto* first = Add<EventComponent>("Event");
    // The second object is still created; its component is just not entered in the registry, and
    // the refusal is logged.
    Add<EventComponent>("Event2");
    EXPECT_TRUE(log->Contains(host::LogLevel::Error,
                              "Game Frame component type 'GameFrame.EventComponent' is already exist."));
    EXPECT_EQ(GameEntry::GetComponent<EventComponent>(), first);
    EXPECT_EQ(GameEntry::Components().size(), 1u);
    GameEntry::RegisterComponent(nullptr);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "Game Frame component is invalid."));
}

TEST_F(GameEntryTest, ADestroyedComponentLeavesTheRegistry) {
    auto* events = Add<EventComponent>("Event");
    host::Destroy(events->gameObject());
    // Destroy takes effect at the end of the frame, so the registry is checked after a step.
    Step();
    EXPECT_EQ(GameEntry::GetComponent<EventComponent>(), nullptr);
    // With the old entry gone, the same type can register again.
    Add<EventComponent>("Event");
    EXPECT_NE(GameEntry::GetComponent<EventComponent>(), nullptr);
}

TEST_F(GameEntryTest, ShutdownDestroysTheBaseObjectAndShutsTheCoreDown) {
    Add<BaseComponent>("Base");
    Add<EventComponent>("Event");
    Step();
    EXPECT_GT(GameFrameEntry::ModuleCount(), 0);
    int quits = 0;
    // Adds 1 for Quit and 0 for other types, so a total of 1 means one call with the right type.
    GameEntry::SetShutdownHandler([&](ShutdownType t) { quits += t == ShutdownType::Quit; });
    GameEntry::Shutdown(ShutdownType::Quit);
    EXPECT_TRUE(log->Contains(host::LogLevel::Info, "Shutdown Game Frame (Quit)..."));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(GameEntry::Components().empty());
    Step();  // the destroy happens at the end of the frame
    EXPECT_EQ(GameFrameEntry::ModuleCount(), 0);
    EXPECT_EQ(root->Find("Base"), nullptr);
    // The handler refers to the local quits and is stored beyond this test, so it must be removed
    // before quits goes away.
    GameEntry::SetShutdownHandler(nullptr);
}

namespace {
// Carries no state; a free one in the pool serves as a marker that would vanish if the pool were
// cleared.
struct Keepsake final : public IReference {
    void Clear() override {}
};
// Gives 0 both when no Keepsake is free and when the pool has no entry for the type.
int32_t FreeKeepsakes() {
    for (const ReferencePoolInfo& i : ReferencePool::GetAllReferencePoolInfos())
        if (i.ReferenceType == Type::Of<Keepsake>()) return i.UnusedReferenceCount;
    return 0;
}

// A restart as the app does it: the new scene is built once the old objects are gone.
class RestartTest : public frameworktest::FrameworkFixture {
protected:
    void BuildScene(host::Scene& scene) {
        host::GameObject* framework = scene.CreateGameObject("GameFramework");
        newBase = framework->CreateChild("Base")->AddComponent<BaseComponent>();
        newEvents = framework->CreateChild("Event")->AddComponent<EventComponent>();
    }
    // The handlers set by these tests capture the fixture, so they are dropped first, even after a
    // failed assertion.
    void TearDown() override {
        GameEntry::SetShutdownHandler(nullptr);
        FrameworkFixture::TearDown();
    }
    BaseComponent* newBase = nullptr;
    EventComponent* newEvents = nullptr;
};
}  // namespace

TEST_F(RestartTest, ARestartReloadsTheSceneAsASceneChangeAndTheNewCoreRuns) {
    Add<BaseComponent>("Base");
    auto* oldEvents = Add<EventComponent>("Event");
    Step();
    EventComponent* before = oldEvents;
    GameEntry::SetShutdownHandler([&](ShutdownType t) {
        // The load is deferred, so newBase stays null until the Step below has finished the frame.
        if (t == ShutdownType::Restart) engine->LoadSceneAtEndOfFrame([&](host::Scene& s) { BuildScene(s); });
    });
    GameEntry::Shutdown(ShutdownType::Restart);
    EXPECT_TRUE(log->Contains(host::LogLevel::Info, "Shutdown Game Frame (Restart)..."));
    Step();
    ASSERT_NE(newBase, nullptr);
    // A single root shows that the old scene was replaced and not added to.
    EXPECT_EQ(engine->scene().roots().size(), 1u);
    EXPECT_EQ(GameEntry::GetComponent<BaseComponent>(), newBase);
    EXPECT_EQ(GameEntry::GetComponent<EventComponent>(), newEvents);
    EXPECT_NE(newEvents, before);
    Step();  // the new scene starts and its core ticks
    EXPECT_GT(GameFrameEntry::ModuleCount(), 0);
    EXPECT_NE(newBase->GamePlayTime(), nullptr);
}

TEST_F(RestartTest, TheOldBaseGoingLateLeavesTheNewScenesCoreAndPoolAlone) {
    host::GameObject* oldRoot = root;
    Add<BaseComponent>("Base");
    Add<EventComponent>("Event");
    Step();
    // A handler that builds the new scene at once, inside the frame of the
    // request: the old base object is destroyed only at the end of that frame.
    GameEntry::SetShutdownHandler([&](ShutdownType t) {
        // Old and new objects now exist side by side until the next Step, the overlap this test is
        // about.
        if (t == ShutdownType::Restart) BuildScene(engine->scene());
    });
    GameEntry::Shutdown(ShutdownType::Restart);
    // The fixture's own root has to go too, or the scene would end with two roots.
    host::Destroy(oldRoot);
    // Counted after the new scene is built and before the old base is destroyed. In the Quit test
    // that destruction brings the count to 0; here it must change nothing.
    const int32_t modules = GameFrameEntry::ModuleCount();
    ASSERT_GT(modules, 0);
    // Acquiring and releasing leaves exactly one free Keepsake. If the departing base cleared the
    // pools, the last check would find 0.
    ReferencePool::Release(ReferencePool::Acquire<Keepsake>());
    ASSERT_EQ(FreeKeepsakes(), 1);
    Step();  // the old objects go now
    EXPECT_EQ(engine->scene().roots().size(), 1u);
    EXPECT_EQ(GameEntry::GetComponent<BaseComponent>(), newBase);
    EXPECT_EQ(GameFrameEntry::ModuleCount(), modules);
    EXPECT_EQ(FreeKeepsakes(), 1);
}
