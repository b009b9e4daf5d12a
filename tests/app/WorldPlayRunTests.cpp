// The world played with a mouse, from a new game: items from the developer
// panel, then the world held and let go, 20 s each, twice. Holding the left
// button on the world sends the characters into the pit, letting go brings
// them back to build: afterwards the store (read with sqlite3) shows more
// gold, bricks with fewer hit points and building 0 raised. And the same
// kind of run in the window, with a screenshot of the diggers and a half
// dissolved building kept as an artefact of the build.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "common/ScratchDir.h"
#include "game/data/compound/WorldInfo.h"
#include "host/render/Image.h"
#include "host/store/Preferences.h"

namespace {

using testing_support::ScratchDir;

int RunWith(const ScratchDir& data, const std::string& script, std::vector<std::string> extra,
            std::string& err) {
    data.Write("script.txt", script);
    std::vector<std::string> args{"mergedig",
                                  "--data-dir",
                                  data.path().string(),
                                  "--input-script",
                                  (data / "script.txt").string(),
                                  "--assets",
                                  MERGEDIG_ASSETS_DIR,
                                  "--seed",
                                  "5"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, errs;
    const int code = RunGame(static_cast<int>(argv.size()), argv.data(), out, errs);
    err = errs.str();
    return code;
}

// key -> value of every entry of the store, through the sqlite3 shell when there is one.
std::map<std::string, std::string> ReadStore(const std::filesystem::path& file) {
    std::map<std::string, std::string> entries;
    const std::string command =
        "sqlite3 -separator '\t' '" + file.string() + "' 'SELECT key, value FROM prefs' 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[4096];
        while (fgets(line, sizeof line, pipe)) {
            std::string row(line);
            if (!row.empty() && row.back() == '\n') row.pop_back();
            const size_t tab = row.find('\t');
            if (tab != std::string::npos) entries[row.substr(0, tab)] = row.substr(tab + 1);
        }
        const int status = pclose(pipe);
        if (status == 0 && !entries.empty()) return entries;
    }
    // No shell: the same entries through the game's own store.
    auto opened = host::Preferences::Open(file.string());
    if (!opened.store) {
        ADD_FAILURE() << opened.error;
        return entries;
    }
    for (const std::string& key : opened.store->Keys()) {
        host::PrefType type{};
        opened.store->TypeOf(key, type);
        entries[key] = type == host::PrefType::Int     ? std::to_string(opened.store->GetInt(key))
                       : type == host::PrefType::Float ? std::to_string(opened.store->GetFloat(key))
                                                       : opened.store->GetString(key);
    }
    return entries;
}

double Number(const std::map<std::string, std::string>& store, const std::string& key, double fallback = 0) {
    auto it = store.find(key);
    return it == store.end() ? fallback : std::stod(it->second);
}

// Five level-1 items from the developer panel (a higher level would open the new-level screen over the
// world), then the world held and let go.
std::string PlayScript(int cycles, double quitAt) {
    std::string s =
        "1 debug 1级人物\n1.1 debug 1级人物\n1.2 debug 1级人物\n1.3 debug 1级人物\n1.4 debug 1级人物\n";
    double t = 2.0;
    for (int i = 0; i < cycles; ++i, t += 40.0) s += std::to_string(t) + " hold 50% 42% 20\n";
    if (quitAt > 0) s += std::to_string(quitAt) + " quit\n";
    return s;
}

TEST(WorldPlayRun, HoldingAndReleasingTheWorldDigsBricksPaysGoldAndRaisesTheFirstBuilding) {
    ScratchDir data;
    std::string err;
    ASSERT_EQ(RunWith(data, PlayScript(2, 83.0), {"--headless", "--frames", "6000"}, err), 0) << err;
    const auto store = ReadStore(data / "prefs.sqlite");
    // A new world starts with no gold (the spawn of its first item is free).
    EXPECT_GT(Number(store, "Good_Gold_1_Gold"), 0.0);
    int hit = 0;
    for (const auto& [key, value] : store)
        if (key.rfind("<Root>.World1.Brick", 0) == 0 &&
            std::stod(value) < static_cast<double>(Compound::WorldInfo::BrickHpList[0]))
            ++hit;
    EXPECT_GT(hit + Number(store, "HoleZIndex_1"), 0) << "no brick lost hit points";
    EXPECT_GT(Number(store, "<Root>.World1.BuildIndex_0"), 0.0);
}

TEST(WorldPlayRun, WindowedRunsWriteScreenshotsOfTheDiggersAndAHalfBuiltBuildingAtBothPortraitSizes) {
    // The play screen as a player sees it: diggers at work, gold popping up where their pieces land on
    // the half-built first building, at 450 x 800 and 750 x 1334 (artefacts/digging_<size>.png).
    for (const char* size : {"450x800", "750x1334"}) {
        SCOPED_TRACE(size);
        ScratchDir data;
        {
            // A world whose first building is half built.
            auto opened = host::Preferences::Open((data / "prefs.sqlite").string());
            ASSERT_NE(opened.store, nullptr) << opened.error;
            opened.store->SetInt("<Root>.World1.BuildIndex_0", Compound::WorldInfo::ExpandNeedList[0] / 2);
            opened.store->Save();
        }
        const std::filesystem::path shot = std::filesystem::path(MERGEDIG_BINARY_DIR) / "artefacts" /
                                           (std::string("digging_") + size + ".png");
        std::filesystem::create_directories(shot.parent_path());
        std::filesystem::remove(shot);
        std::string err;
        // The world held 2.2 s of every 3 (a press while the loading backdrop is up is a touch of the UI
        // and sends nobody down, and loading takes real time), so the diggers dig and carry in turn. Fixed
        // frames of 0.2 s with the window: the run does not wait for the real clock.
        std::string script = PlayScript(0, 0) + "1.5 debug 1级人物\n1.6 debug 1级人物\n";
        for (int t = 3; t < 60; t += 3) script += std::to_string(t) + " hold 50% 42% 2.2\n";
        const int code = RunWith(
            data, script,
            {"--windowed", size, "--screenshot", shot.string(), "--fixed-dt", "0.2", "--seconds", "60"}, err);
        if (code == 3) GTEST_SKIP() << "no display: " << err;
        ASSERT_EQ(code, 0) << err;
        host::Image image;
        std::string why;
        ASSERT_TRUE(host::LoadPng(shot.string(), image, why)) << why;
        EXPECT_EQ(image.width, std::string(size) == "450x800" ? 450 : 750);
        EXPECT_EQ(image.height, std::string(size) == "450x800" ? 800 : 1334);
    }
}

}  // namespace
