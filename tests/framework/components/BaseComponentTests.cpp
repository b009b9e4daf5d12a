/*
 * Checks that BaseComponent carries its settings over to the host: frame rate, time scale, low
 * memory notices and the stored play time. The fixture tests step a headless engine by fixed frame
 * times and compare the component's values with the engine, host::Time and the in-memory store.
 * One test without the fixture follows the play time into a real SQLite file, so it sets up and
 * clears the current store and the framework's modules itself.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "framework/FrameworkFixture.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/BindableSave.h"
#include "host/core/Time.h"

using namespace GameFrame;

namespace {
// The component is in place before each test body but no frame has run yet; tests that need one
// call Step.
class BaseComponentTest : public frameworktest::FrameworkFixture {
protected:
    BaseComponent* base = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        base = Add<BaseComponent>("Base");
    }
};
}  // namespace

// No Step comes first: the defaults of 60 frames and speed 1 must be applied by adding the
// component alone.
TEST_F(BaseComponentTest, AppliesItsSettingsToTheHostWhenCreated) {
    EXPECT_EQ(engine->targetFrameRate, 60);
    EXPECT_FLOAT_EQ(host::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(log->Contains(host::LogLevel::Info, "Host engine version: MergeDig host 0.1"));
    base->SetFrameRate(30);
    EXPECT_EQ(engine->targetFrameRate, 30);
}

// Pausing at speed 2 saves the 2 and sets the scale to 0. The -1 is then stored as 0 and must not
// replace the saved speed, so resuming gives 2 again.
TEST_F(BaseComponentTest, NegativeSpeedPausesAndResumeRestoresTheSpeedSavedByPause) {
    base->SetGameSpeed(2.0f);
    base->PauseGame();
    EXPECT_TRUE(base->IsGamePaused());
    EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.0f);
    base->SetGameSpeed(-1.0f);
    EXPECT_FLOAT_EQ(base->GameSpeed(), 0.0f);
    EXPECT_TRUE(base->IsGamePaused());
    base->ResumeGame();
    EXPECT_FLOAT_EQ(base->GameSpeed(), 2.0f);
    EXPECT_FALSE(base->IsNormalGameSpeed());
    base->ResumeGame();  // not paused: nothing happens
    EXPECT_FLOAT_EQ(base->GameSpeed(), 2.0f);
    base->ResetNormalGameSpeed();
    EXPECT_TRUE(base->IsNormalGameSpeed());
    EXPECT_FLOAT_EQ(host::Time::TimeScale(), 1.0f);
}

// 60 frames of 1/60 s give 1 s, the paused frames add nothing, and 30 frames at double speed add
// another 1 s, which makes 2.
TEST_F(BaseComponentTest, PlayTimeGrowsByTheScaledFrameTimeOnly) {
    Step(60, 1.0 / 60);
    const float afterOneSecond = base->GamePlayTime()->Value();
    EXPECT_NEAR(afterOneSecond, 1.0f, 1e-5f);
    base->PauseGame();
    Step(60, 1.0 / 60);
    EXPECT_EQ(base->GamePlayTime()->Value(), afterOneSecond);
    base->ResumeGame();
    base->SetGameSpeed(2.0f);
    Step(30, 1.0 / 60);
    EXPECT_NEAR(base->GamePlayTime()->Value(), 2.0f, 1e-5f);
    // The store already holds the current value although nothing called Save.
    EXPECT_EQ(store->GetFloat("gamePlayTime"), base->GamePlayTime()->Value());
}

TEST_F(BaseComponentTest, EveryFrameCountsEvenAfterDaysOfPlay) {
    // At three days a float step of 1/60 s rounds to 1/32 s; at six days to nothing.
    const double starts[] = {0.0, 3 * 86400.0, 6 * 86400.0, 30 * 86400.0};
    Step();  // the saved value exists from the first frame on
    for (double start : starts) {
        SCOPED_TRACE(start);
        base->GamePlayTime()->SetValue(static_cast<float>(start));
        Step(600, 1.0 / 60);
        double expected = start;
        // Each step is rounded to float first and then summed in double, with one more rounding at
        // the comparison. The test asks for exact equality, so the component's sum has to keep
        // double precision between frames: 600 frames add about 10 s even where a float total
        // could not take in a single step.
        for (int i = 0; i < 600; ++i) expected += static_cast<double>(static_cast<float>(1.0 / 60));
        EXPECT_EQ(base->GamePlayTime()->Value(), static_cast<float>(expected));
    }
}

// The whole path: a headless run stores the played time in the SQLite file.
TEST(BaseComponentFile, AHeadlessRunLeavesThePlayedTimeInTheStoreFile) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "mergedig-playtime-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::string file = tmpl + "/prefs.sqlite";
    constexpr int kFrames = 250;
    constexpr double kFrame = 1.0 / 50;
    double played = 0;
    {
        host::Preferences::OpenResult opened = host::Preferences::Open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        host::Preferences::SetCurrent(opened.store.get());
        {
            // The inner block destroys the engine, and the component with it, while the store is
            // still current and before Save writes the file.
            host::Engine engine;
            auto* base = engine.scene()
                             .CreateGameObject("GameFramework")
                             ->CreateChild("Base")
                             ->AddComponent<BaseComponent>();
            base->SetGameSpeed(1.5f);
            for (int i = 0; i < kFrames; ++i) {
                engine.Step(kFrame);
                // Read after each Step, so it sums the scaled times of the frames just run: 250
                // frames of 0.02 s at speed 1.5 make 7.5 s.
                played += host::Time::DeltaTime();
            }
        }
        ASSERT_TRUE(opened.store->Save());
        // Cleared before `opened` goes out of scope, so the global pointer does not outlive the
        // store.
        host::Preferences::SetCurrent(nullptr);
    }
    // No fixture does this here; modules left over would be seen by later tests.
    GameFrameEntry::Shutdown();
    sqlite3* db = nullptr;
    // Reads the file through SQLite itself, so the check of the stored type and value does not
    // depend on Preferences.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value), value FROM prefs WHERE key = 'gamePlayTime'", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "real");
    EXPECT_EQ(static_cast<float>(sqlite3_column_double(st, 1)), static_cast<float>(played));
    EXPECT_NEAR(played, kFrames * kFrame * 1.5, 1e-6);
    // The statement has to be finalized first; sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    auto reopened = host::Preferences::Open(file);
    ASSERT_TRUE(reopened.store);
    host::PrefType type;
    ASSERT_TRUE(reopened.store->TypeOf("gamePlayTime", type));
    EXPECT_EQ(type, host::PrefType::Float);
    EXPECT_EQ(reopened.store->GetFloat("gamePlayTime"), static_cast<float>(played));
    // Lets go of the store before its folder is deleted.
    reopened.store.reset();
    fs::remove_all(tmpl);
}

// The count staying at 1 shows that the notice sent after Quit logged nothing.
TEST_F(BaseComponentTest, TheHostsLowMemoryNoticeReachesItUntilTheApplicationQuits) {
    engine->NotifyLowMemory();
    EXPECT_EQ(log->Count("Low memory reported..."), 1u);
    engine->Quit();
    engine->NotifyLowMemory();
    EXPECT_EQ(log->Count("Low memory reported..."), 1u);
}
