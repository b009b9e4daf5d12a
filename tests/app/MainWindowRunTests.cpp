// The main window in whole runs: an input script that clicks the spawn button
// through the UI event system, and the screenshots of the play screen over
// world 1 at the two portrait sizes (kept in the build folder's artefacts/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "common/LogGuard.h"
#include "common/ScratchDir.h"
#include "host/store/Preferences.h"

namespace {

using testing_support::ScratchDir;

constexpr const char* kGold = "Good_Gold_1_Gold";
constexpr const char* kSpawnLevel = "<Root>.World1.AddLevel";
constexpr const char* kLevel1Items = "<Root>.World1.Item_1";

class MainWindowRun : public ::testing::Test {
protected:
    ScratchDir data;
    void SetUp() override { setenv("MERGEDIG_AD_FILL_RATE", "0", 1); }  // no advertisement ever loads
    void TearDown() override { unsetenv("MERGEDIG_AD_FILL_RATE"); }

    void SeedGold(double gold) { SeedGold(data, gold); }
    static void SeedGold(const ScratchDir& dir, double gold, int32_t level1Items = 1) {
        auto opened = host::Preferences::Open((dir / "prefs.sqlite").string());
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetString(kGold, std::to_string(gold));
        if (level1Items != 1) opened.store->SetInt(kLevel1Items, level1Items);
        ASSERT_TRUE(opened.store->Save());
    }
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        return Run(data, script, extra);
    }
    static int Run(const ScratchDir& dir, const std::string& script, std::vector<std::string> extra) {
        dir.Write("script.txt", script);
        std::vector<std::string> args{"mergedig",
                                      "--data-dir",
                                      dir.path().string(),
                                      "--input-script",
                                      (dir / "script.txt").string(),
                                      "--assets",
                                      MERGEDIG_ASSETS_DIR,
                                      "--seed",
                                      "7"};
        if (extra.empty()) args.insert(args.end(), {"--headless", "--frames", "900"});
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        const int code = RunGame(static_cast<int>(argv.size()), argv.data(), out, err);
        EXPECT_EQ(code, 0) << err.str();
        return code;
    }
    struct Saved {
        double gold;
        int32_t spawnLevel, level1Items;
    };
    Saved Read() {
        auto opened = host::Preferences::Open((data / "prefs.sqlite").string());
        EXPECT_TRUE(opened.store) << opened.error;
        if (!opened.store) return {};
        return {std::stod(opened.store->GetString(kGold, "0")), opened.store->GetInt(kSpawnLevel, 0),
                opened.store->GetInt(kLevel1Items, 1)};
    }
};

TEST_F(MainWindowRun, AClickOnSpawnPaysTwentyAndAddsALevelOneItem) {
    SeedGold(100);
    Run("3 click Win_MainWindow/Bottom/btn_Add/btnRunner\n+0.5 quit\n");
    const Saved s = Read();
    EXPECT_EQ(s.spawnLevel, 1);
    EXPECT_EQ(s.level1Items, 2);  // a new world starts with one
    EXPECT_DOUBLE_EQ(s.gold, 80);
}

TEST_F(MainWindowRun, AClickWithTooLittleGoldAndNoAdvertisementChangesNothing) {
    SeedGold(10);
    Run("3 click Win_MainWindow/Bottom/btn_Add/btnRunner\n+0.2 click "
        "Win_MainWindow/Bottom/btn_Add/btnRunner\n"
        "+0.5 quit\n");
    const Saved s = Read();
    EXPECT_EQ(s.spawnLevel, 0);
    EXPECT_EQ(s.level1Items, 1);
    EXPECT_DOUBLE_EQ(s.gold, 10);
}

TEST_F(MainWindowRun, ScreenshotsOfThePlayScreenAtBothPortraitSizes) {
    // Diggers at work (the finger held on the world) with gold to spend.
    const std::filesystem::path dir = std::filesystem::path(MERGEDIG_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    for (const char* size : {"450x800", "750x1334"}) {
        SCOPED_TRACE(size);
        ScratchDir run;
        SeedGold(run, 60, 3);
        const std::filesystem::path shot = dir / (std::string("main_window_") + size + ".png");
        std::filesystem::remove(shot);
        // Windowed runs go by the real clock, and a sanitised build boots slowly: the script waits
        // long enough for play to begin, and the shot is the run's last frame.
        Run(run, "16 click Win_MainWindow/Bottom/btn_Add/btnRunner\n18 hold 50% 30% 60\n",
            {"--windowed", size, "--screenshot", shot.string(), "--seconds", "44"});
        EXPECT_TRUE(std::filesystem::exists(shot));
    }
}

}  // namespace
