#include <gtest/gtest.h>

#include "framework/FrameworkFixture.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/SettingComponent.h"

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
    Step();
    EXPECT_EQ(GameEntry::GetComponent<EventComponent>(), nullptr);
    Add<EventComponent>("Event");
    EXPECT_NE(GameEntry::GetComponent<EventComponent>(), nullptr);
}

TEST_F(GameEntryTest, ShutdownDestroysTheBaseObjectAndShutsTheCoreDown) {
    Add<BaseComponent>("Base");
    Add<EventComponent>("Event");
    Step();
    EXPECT_GT(GameFrameEntry::ModuleCount(), 0);
    int quits = 0;
    GameEntry::SetShutdownHandler([&](ShutdownType t) { quits += t == ShutdownType::Quit; });
    GameEntry::Shutdown(ShutdownType::Quit);
    EXPECT_TRUE(log->Contains(host::LogLevel::Info, "Shutdown Game Frame (Quit)..."));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(GameEntry::Components().empty());
    Step();  // the destroy happens at the end of the frame
    EXPECT_EQ(GameFrameEntry::ModuleCount(), 0);
    EXPECT_EQ(root->Find("Base"), nullptr);
    GameEntry::SetShutdownHandler(nullptr);
}
