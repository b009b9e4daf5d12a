/*
 * Checks the game's entry component in three states: freshly constructed, started in a scene built
 * by hand, and loaded from JSON scene text. App() is set as soon as the component is added, while
 * the tests read the other static slots only after Step() has started the scene. Those slots
 * outlive a single test, so tearing down the engine has to empty them again. The last test covers
 * a scene text that is rejected, which must leave no entry object behind.
 */
#include <gtest/gtest.h>

#include "framework/FrameworkFixture.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/DataComponent.h"
#include "framework/components/DataNodeComponent.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/SettingComponent.h"
#include "game/Lauch.h"
#include "host/assets/Prefab.h"

using namespace GameFrame;

namespace {
class LauchTest : public frameworktest::FrameworkFixture {};
}  // namespace

TEST_F(LauchTest, ANewEntryObjectCarriesTheTuningConstants) {
    // Built on the stack with no game object or scene around it, so these are the values of
    // construction alone.
    Lauch l;
    EXPECT_STREQ(Lauch::SaveKey, "Q517");
    EXPECT_FALSE(l.needCreateUICamera);
    EXPECT_EQ(l.WorldUICamera, nullptr);
    EXPECT_EQ(l.MaxWorldCount, 3);
    EXPECT_EQ(l.FlyGoldIntervalTime, 60);
    EXPECT_EQ(l.FlyGoldWaitTime, 15);
    EXPECT_EQ(l.MaxOfflineTime, 300.0f);
    EXPECT_EQ(l.NextWorldPosX, 300.0f);
    EXPECT_EQ(l.ItemMaxLevel, 10);
    EXPECT_EQ(l.CompoundCount, 3);
    EXPECT_EQ(l.BuildMaxCount, 10);
    EXPECT_EQ(l.CompoundTime, 0.5f);
    EXPECT_EQ(l.DigCharacterSpeed, 3.0f);
    EXPECT_EQ(l.GoBuildSpeed, 10.0f);
    EXPECT_EQ(l.ShowFloorZIndex, 3.0f);
    EXPECT_EQ(l.BrickGetMaterialCount, 3);
    // EXPECT_EQ compares floats exactly, so the f suffix matters: 0.4 as a double differs from
    // 0.4f, whereas 0.5 would match either way.
    EXPECT_EQ(l.BrickHeight, 0.4f);
    EXPECT_EQ(l.BrickWidth, 1.9f);
    EXPECT_EQ(l.BrickLength, 1.9f);
    EXPECT_EQ(l.HoleLine, 8);
    EXPECT_EQ(l.HoleLie, 8);
    EXPECT_EQ(l.WorkOnceTime, 2.0f);
    EXPECT_EQ(l.OutBuildMaterialTime, 0.02f);
    EXPECT_EQ(l.ApplyGoldBrickZIndex, 3);
    EXPECT_EQ(l.ApplyGoldValue, 0.01f);
    EXPECT_EQ(l.AllBrickZIndex, (std::array<int32_t, 6>{1, 4, 4, 4, 4, 4}));
    EXPECT_EQ(l.HumanSpawnRadius, 35.0f);
}

TEST_F(LauchTest, StartingFillsTheSlotsOfTheComponentsInTheScene) {
    auto* base = Add<BaseComponent>("Base");
    auto* events = Add<EventComponent>("Event");
    auto* nodes = Add<DataNodeComponent>("DataNode");
    auto* tables = Add<DataTableComponent>("DataTable");
    auto* settings = Add<SettingComponent>("Setting");
    auto* data = Add<DataComponent>("Data");
    auto* entry = engine->scene().CreateGameObject("Lauch")->AddComponent<Lauch>();
    EXPECT_EQ(Lauch::App(), entry);
    int dataHooks = 0;
    // Setting a hook hands back the previous one. The new lambda refers to a local counter, so it
    // must not stay installed once this test ends.
    std::function<void()> gameHook = Lauch::SetInitDataHook([&] { ++dataHooks; });
    Step();
    EXPECT_EQ(Lauch::Base(), base);
    EXPECT_EQ(Lauch::Event(), events);
    EXPECT_EQ(Lauch::DataNode(), nodes);
    EXPECT_EQ(Lauch::DataTable(), tables);
    EXPECT_EQ(Lauch::Setting(), settings);
    EXPECT_EQ(Lauch::Data(), data);
    // No UI component was added to this scene, so its slot stays null and the start still
    // completes.
    EXPECT_EQ(Lauch::UI(), nullptr);
    EXPECT_TRUE(entry->needCreateUICamera);
    Lauch::InitData();
    // The counter has been running since before Step(), so a total of one covers both the start
    // and the explicit InitData() call.
    EXPECT_EQ(dataHooks, 1);
    // The game's own hook goes back, for the tests that run after this one in the same process.
    Lauch::SetInitDataHook(std::move(gameHook));
    // Destroying the engine destroys the components, so slots that kept their pointers would
    // dangle into the next test.
    engine.reset();
    EXPECT_EQ(Lauch::App(), nullptr);
    EXPECT_EQ(Lauch::Event(), nullptr);
}

TEST_F(LauchTest, TheEntryObjectLoadsItsSettingsFromTheSceneFile) {
    host::AssetLoader loader(MERGEDIG_ASSETS_DIR);
    // Backdrop is listed after the Lauch object that names it by path, so the reference can only
    // be resolved once all the objects exist.
    host::SceneLoad load = loader.LoadSceneText(R"({"name": "Test", "objects": [
      {"name": "GameEntry", "children": [
        {"name": "Event", "components": [{"type": "GameFrame.EventComponent"}]},
        {"name": "Setting", "components": [{"type": "GameFrame.SettingComponent"}]}]},
      {"name": "Lauch", "components": [{"type": "Lauch", "LoadingBg": "/Backdrop", "MaxWorldCount": 4,
                                        "AllBrickZIndex": [1, 2, 3, 4, 5, 6]}]},
      {"name": "Backdrop"}]})",
                                                "Scenes/Test.json", engine->scene());
    ASSERT_TRUE(load.ok()) << load.AllErrors();
    Step();
    ASSERT_NE(Lauch::App(), nullptr);
    EXPECT_EQ(Lauch::App()->MaxWorldCount, 4);
    EXPECT_EQ(Lauch::App()->LoadingBg, engine->scene().Find("Backdrop"));
    EXPECT_EQ(Lauch::App()->AllBrickZIndex[5], 6);
    EXPECT_EQ(Lauch::Event(), GameEntry::GetComponent<EventComponent>());
    EXPECT_EQ(Lauch::Setting(), GameEntry::GetComponent<SettingComponent>());
}

TEST_F(LauchTest, ABrickDepthListOfTheWrongLengthIsReportedWithFileAndKey) {
    host::AssetLoader loader(MERGEDIG_ASSETS_DIR);
    host::SceneLoad load = loader.LoadSceneText(
        R"({"name": "Test", "objects": [{"name": "L", "components": [{"type": "Lauch", "AllBrickZIndex": [1, 2]}]}]})",
        "Scenes/Test.json", engine->scene());
    // Two values are given where the field holds six. The error has to name both the scene file
    // and the key, so that whoever edits the scene can find the entry.
    ASSERT_FALSE(load.ok());
    EXPECT_NE(load.error().find("Scenes/Test.json"), std::string::npos) << load.error();
    EXPECT_NE(load.error().find("AllBrickZIndex"), std::string::npos) << load.error();
    EXPECT_EQ(Lauch::App(), nullptr);
}
