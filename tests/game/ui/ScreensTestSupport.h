// ScreensTestSupport: a headless game with the framework's UI and entities,
// the shipped tables and layouts, and the economy's modules with the flying
// reward, for the tests of the screens. Frames step with a fixed frame time;
// input goes through the host's queue. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "common/LogGuard.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/ObjectPoolComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "game/data/DataBuff.h"
#include "game/data/DataGood.h"
#include "game/data/DataLinks.h"
#include "game/data/DataOffLine.h"
#include "game/data/WorldHooks.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/FlyGold.h"
#include "game/ui/CoinComponent.h"
#include "game/ui/forms/WaitMainFlyComponent.h"
#include "game/world/ShowCharacterEntity.h"
#include "host/assets/Paths.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/render/Camera.h"
#include "host/store/Preferences.h"
#include "host/ui/RectTransform.h"

namespace screenstest {

// Gives each test a fresh game by resetting process-wide state, building an engine with the
// framework's components, then loading tables before the data modules that follow them. Time moves
// only when a helper calls Step, so a test decides exactly how many frames pass. TearDown takes
// the engine down first and then puts the global settings back. A derived fixture that overrides
// SetUp or TearDown has to call these.
class ScreensFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;  // exact in binary, so sums of frames are exact

    void SetUp() override {
        host::Time::Reset();
        host::Random::Seed(5);
        Compound::WorldHooks::Reset();
        store = host::Preferences::InMemory();
        // Only a raw pointer is registered; the fixture keeps ownership through store.
        host::Preferences::SetCurrent(store.get());
        m_OldAssets = host::Paths::AssetRoot();
        host::Paths::SetAssetRoot(MERGEDIG_ASSETS_DIR);
        host::Screen::SetSize(450, 800);
        host::Input::Reset();
        engine = std::make_unique<host::Engine>();
        // Runs at the input phase of every engine step, which is why Tap follows each queued
        // change with a Step.
        engine->AddPhaseHook(host::FramePhase::Input, [] { host::Input::BeginFrame(); });
        host::GameObject* root = engine->scene().CreateGameObject("GameFramework");
        root->CreateChild("Base")->AddComponent<GameFrame::BaseComponent>();
        root->CreateChild("Event")->AddComponent<GameFrame::EventComponent>();
        root->CreateChild("ObjectPool")->AddComponent<GameFrame::ObjectPoolComponent>();
        tables = root->CreateChild("DataTable")->AddComponent<GameFrame::DataTableComponent>();
        entities = root->CreateChild("Entity")->AddComponent<GameFrame::EntityComponent>();
        ui = root->CreateChild("UI")->AddComponent<GameFrame::UIComponent>();
        engine->scene().CreateGameObject("Lauch")->AddComponent<Lauch>();
        Step();  // the components and the entry object start
        tables->LoadAllDataTables(host::Paths::AssetRoot() / "Config");
        GameFrame::IDataManager& data = DataLinks::DataModules();
        // The modules are all added before any is initialised, and Lauch::InitData runs between
        // the init and load passes. Keep this order when adding a module.
        data.AddData<DataGood>();
        data.AddData<DataBuff>();
        data.AddData<Compound::DataWorld>();
        data.AddData<DataOffLine>();
        data.AddData<DataFlyGold>();
        data.InitAllData();
        Lauch::InitData();
        data.LoadAllData();
        constexpr float kNever = std::numeric_limits<float>::max();
        constexpr int32_t kAll = std::numeric_limits<int32_t>::max();
        entities->AddEntityGroup<WaitMainFlyComponentChild>(kNever, kAll, kNever);
        entities->AddEntityGroup<CoinComponent>(kNever, kAll, kNever);
        // The only group with a small count, 3; the others get the largest int32.
        entities->AddEntityGroup<ShowCharacterEntity>(kNever, 3, kNever);
        Step();
    }
    // The order matters: the engine's objects go while the preferences and framework still exist,
    // and the current preferences pointer is cleared before store frees what it points to.
    void TearDown() override {
        engine.reset();
        GameFrame::GameFrameEntry::Shutdown();
        Compound::WorldHooks::Reset();
        host::Preferences::SetCurrent(nullptr);
        store.reset();
        host::Input::Reset();
        host::Paths::SetAssetRoot(m_OldAssets);
        host::Time::Reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }
    // Frames until pred holds (at most maxFrames); the frames it took.
    template <class Pred>
    int StepUntil(Pred pred, int maxFrames = 4000) {
        // The condition is tested before the first step, so one that already holds returns 0. A
        // result equal to maxFrames does not tell success from running out, so check the condition
        // again afterwards. The default of 4000 frames is 4000 / 64 = 62.5 seconds of frame time.
        int n = 0;
        while (!pred() && n < maxFrames) {
            Step();
            ++n;
        }
        return n;
    }
    static double Now() { return host::Time::GameTime(); }

    DataFlyGold& Fly() { return *Lauch::FlyGold(); }
    const std::vector<FlyGoldDatInfo*>& Offers() { return Fly().CurrentFlyGoldWorldInfo()->FlyRewardList(); }
    // A new offer of the first flying-bonus row of that kind, flying (as the timer makes it).
    FlyGoldDatInfo* AddOffer(RewardType kind) {
        // The last entry is taken as the new offer. Null comes back only when the list is empty,
        // so if nothing was added to a filled list the caller gets an older offer.
        Fly().GM_AddFlyGold(kind);
        return Offers().empty() ? nullptr : Offers().back();
    }

    // The screen pixel at the centre of a UI object, through its canvas's camera.
    glm::vec2 ScreenPointOf(host::GameObject* o) {
        auto* rt = o->GetComponent<host::ui::RectTransform>();
        // Brings the rectangle up to date before its corners are read. The object must have a
        // RectTransform, as the pointer is used unchecked.
        rt->ForceUpdate();
        const auto corners = rt->GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even when the
        // rectangle is rotated: (0, 0) and (200, 100) give (100, 50).
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        return glm::vec2(GameFrame::UIComponent::UICamera()->WorldToScreenPoint(centre));
    }
    // Press and release fall in separate frames, so one tap advances the game by two. The point is
    // computed once: an object that moves in between is still released where it was pressed.
    void Tap(host::GameObject* o) {
        const glm::vec2 at = ScreenPointOf(o);
        host::Input::QueueMouseButton(0, true, at);
        Step();
        host::Input::QueueMouseButton(0, false, at);
        Step();
    }

    // As members, the log capture and fake clock exist before SetUp runs and outlast TearDown.
    host::ScopedLogCapture log;
    host::ScopedFakeClock clock;
    std::unique_ptr<host::Preferences> store;
    std::unique_ptr<host::Engine> engine;
    // These three point at components in the engine's scene, so they are not to be used once
    // TearDown has reset the engine.
    GameFrame::DataTableComponent* tables = nullptr;
    GameFrame::EntityComponent* entities = nullptr;
    GameFrame::UIComponent* ui = nullptr;

private:
    std::filesystem::path m_OldAssets;
};

}  // namespace screenstest
