// BootSceneFixture: the shipped boot scene run headless and in-process, for tests
// of the procedures and the screens: an in-memory store, the desktop
// stand-ins of the host services, a scratch data folder; BootToBattle runs
// frames until play has begun.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/HostServices.h"
#include "app/devtools/DebuggerHelper.h"
#include "app/procedures/Procedures.h"
#include "common/ScratchDir.h"
#include "framework/components/procedure/ProcedureComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/input/script/InputScript.h"
#include "host/store/Preferences.h"

namespace testing_support {

class BootScene : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldData = host::Paths::Data();
        m_oldAssets = host::Paths::AssetRoot();
        host::Paths::SetData({dir.path(), dir.path(), dir.path()});
        host::Paths::SetAssetRoot(MERGEDIG_ASSETS_DIR);
        host::Screen::SetSize(750, 1334);
        host::Random::Seed(3);
        host::Time::Reset();
        store = host::Preferences::InMemory();
        host::Preferences::SetCurrent(store.get());
    }
    void TearDown() override {
        if (engine) {
            engine->Quit();
            engine->scene().Clear();
            engine.reset();
        }
        GameFrame::GameFrameEntry::Shutdown();
        host::InputScriptPlayer::SetDebugHandler(nullptr);
        GameFrame::ReferencePool::SetEnableStrictCheck(false);
        host::Preferences::SetCurrent(nullptr);
        store.reset();
        host::Input::Reset();
        host::Time::Reset();
        host::Paths::SetData(m_oldData);
        host::Paths::SetAssetRoot(m_oldAssets);
    }

    // Loads the boot scene and runs frames until play has begun; a script
    // given plays from the first frame, its debug lines through the game's
    // developer entries.
    void BootToBattle(std::optional<host::InputScript> script = std::nullopt) {
        engine = std::make_unique<host::Engine>();
        host::Input::Reset();
        if (script) {
            host::InstallInputScript(*engine, std::move(*script));
            InstallDebugCommands(*engine);
        }
        engine->AddPhaseHook(host::FramePhase::Input, [] { host::Input::BeginFrame(); });
        InstallHostServices(*engine, true);
        host::AssetLoader loader(host::Paths::AssetRoot());
        host::SceneLoad scene = loader.LoadScene("Scenes/Main.json", engine->scene());
        ASSERT_TRUE(scene.ok()) << (scene.errors.empty() ? "" : scene.errors.front());
        ASSERT_TRUE(StepUntil([] { return Is<ProcedureBattle>(); })) << "never reached play";
    }
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !pred(); ++i) engine->Step(1.0 / 60.0);
        return pred();
    }
    template <class T>
    static bool Is() {
        GameFrame::ProcedureComponent* p = Lauch::Procedure();
        return p && p->CurrentProcedure() && dynamic_cast<T*>(p->CurrentProcedure()) != nullptr;
    }
    // Whether the procedures opened a form: it is open, or the UI system said it has no such form yet.
    bool Opened(const std::string& form) {
        GameFrame::UIComponent* ui = Lauch::UI();
        return (ui && ui->GetUIForm(form)) ||
               log->Contains(host::LogLevel::Warning, "typeName:" + form + " not find in UIFormConfigInfo");
    }
    size_t IndexOf(const std::string& message) {
        const auto records = log->Records();
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].message == message) return i;
        return std::numeric_limits<size_t>::max();
    }
    // The time away and whether world 1 earns anything, saved before the boot.
    // The clock stands still from here on, so the seconds away are exact however long the boot takes.
    void SeedOffline(double secondsAway, bool withIncome) {
        if (!fakeClock) fakeClock.emplace();
        const int64_t then =
            host::Clock::LocalNowTicks() - static_cast<int64_t>(secondsAway * host::TicksPerSecond);
        store->SetString("OfflineTime", std::to_string(then));
        store->SetInt("<Root>.World1.Item_1", withIncome ? 2 : 0);  // a new world starts with one
    }

    std::optional<host::ScopedFakeClock> fakeClock;
    testing_support::ScratchDir dir;
    host::ScopedLogCapture log;
    std::unique_ptr<host::Preferences> store;
    std::unique_ptr<host::Engine> engine;

private:
    host::DataDirs m_oldData;
    std::filesystem::path m_oldAssets;
};

}  // namespace testing_support
