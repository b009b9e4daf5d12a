// Bad input over the whole game: the headless game with the autoplay bot in
// play, on a save made by an earlier run, meets one fault a row - a disk
// that fills in the middle of play, a broken layout, model or localization
// file, the clock moved while a buff or a flying bonus runs. Each row names
// the one line the player is told, whether the game goes on (exit 0) or
// stops (exit 1), and the store afterwards must still hold all the progress
// that had been saved.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "common/LogGuard.h"
#include "common/ScratchDir.h"
#include "host/store/FaultyDisk.h"
#include "host/store/Preferences.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;

using Store = std::map<std::string, std::string>;

// Every entry of a store file, read with SQLite (values as text), without opening it as the game does.
Store ReadStore(const fs::path& file) {
    Store entries;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM prefs", -1, &st, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* v = sqlite3_column_text(st, 1);
                entries[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    v ? reinterpret_cast<const char*>(v) : "";
            }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return entries;
}

double Number(const Store& s, const std::string& key) {
    auto it = s.find(key);
    return it == s.end() ? 0.0 : std::stod(it->second);
}

// What a save may never lose: the play time, the world reached, each building's progress.
void ExpectProgressKept(const Store& before, const Store& after) {
    EXPECT_GE(Number(after, "gamePlayTime"), Number(before, "gamePlayTime"));
    EXPECT_GE(Number(after, "CompoundWorld"), Number(before, "CompoundWorld"));
    for (const auto& [key, value] : before) {
        const bool building = key.find(".BuildIndex_") != std::string::npos;
        if (!building && key.find(".Item_") == std::string::npos && key.rfind("Good_Gold_", 0) != 0) continue;
        EXPECT_TRUE(after.count(key)) << key << " is gone";
        if (building) {
            EXPECT_GE(Number(after, key), Number(before, key)) << key;
        }
    }
}

struct RunResult {
    int code = 0;
    std::string err;
};

RunResult RunMergedig(const fs::path& data, const fs::path& assets, std::vector<std::string> extra) {
    std::vector<std::string> args{"mergedig",   "--headless",  "--autoplay", "--seed",       "7",
                                  "--data-dir", data.string(), "--assets",   assets.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    RunResult r;
    r.code = RunGame(static_cast<int>(argv.size()), argv.data(), out, err);
    r.err = err.str();
    return r;
}

// The first line of text holding every one of parts; empty when none does.
std::string LineWith(const std::string& text, const std::vector<std::string>& parts) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        bool all = true;
        for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
        if (all) return line;
    }
    return {};
}

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void CutInHalf(const fs::path& file) {
    const auto size = fs::file_size(file);
    fs::resize_file(file, size / 2);
}

struct BadInputCase {
    const char* what;
    std::function<void(const fs::path& assets)> breakAssets;  // null: the shipped assets
    std::string script;                                       // an input script, or none
    std::vector<std::string> flags;                           // beyond the common ones
    bool diskFills = false;                                   // the disk fills after the run's first save
    int exitCode = 0;
    std::vector<std::string> message;  // all on one line of the terminal; empty: no line expected
    std::vector<std::string> expectedErrors;
    bool restart = false;  // a second, plain run must start cleanly from what the first one left
    std::function<void(const Store& before, const Store& after)> check;  // more to hold afterwards
    bool once = false;  // the message is said once, however often the broken file is asked for
};

// Seconds from one saved tick count to another.
double SecondsBetween(const Store& a, const std::string& from, const Store& b, const std::string& to) {
    return (Number(b, to) - Number(a, from)) / 1e7;
}

TEST(BadInputRun, EachFaultIsNamedOnOneLineAndNothingSavedIsLost) {
    ScratchDir base;
    const fs::path baseData = base / "data";
    // A game in progress: a few minutes of the bot, a building under construction.
    ASSERT_EQ(RunMergedig(baseData, MERGEDIG_ASSETS_DIR, {"--seconds", "120"}).code, 0);
    const Store saved = ReadStore(baseData / "prefs.sqlite");
    ASSERT_GT(Number(saved, "gamePlayTime"), 100.0);
    ASSERT_GT(Number(saved, "<Root>.World1.BuildIndex_0"), 0.0);

    const std::vector<BadInputCase> cases = {
        {"the disk fills in the middle of building",
         nullptr,
         "",
         {"--realtime", "--seconds", "3"},
         true,
         1,
         {"cannot save to", "prefs.sqlite", "the disk is full"},
         {"the saves could not be written", "the last save failed"}},
        {"a layout cut in half",
         [](const fs::path& a) { CutInHalf(a / "UI/Win_MainWindow.json"); },
         "",
         {"--seconds", "10"},
         false,
         0,
         {"UI layout", "UI/Win_MainWindow.json", "parse error at line"},
         {"Win_MainWindow"}},
        {"a world model with a value of the wrong kind and an unknown key",
         [](const fs::path& a) {
             Replace(a / "Prefabs/World/World1.json", "\"position\": [",
                     "\"position\": \"here\", \"was\": [");
         },
         "",
         {"--seconds", "10"},
         false,
         0,
         {"Prefabs/World/World1.json", "/transform/position: expected", "unknown key \"was\""},
         {"World1"}},
        {"a character model with an unknown field, asked for by every new character",
         [](const fs::path& a) {
             Replace(a / "Prefabs/Character/Character_1.json", "\"type\": \"CharacterBind\"",
                     "\"type\": \"CharacterBind\", \"hitPoints\": \"many\"");
         },
         "0.5 debug 1级人物\n1 debug 1级人物\n1.5 debug 1级人物\n",
         {"--seconds", "10"},
         false,
         0,
         {"Prefabs/Character/Character_1.json", "unknown field \"hitPoints\""},
         {"Character_1"},
         false,
         nullptr,
         true},
        {"a localization table with a syntax error",
         [](const fs::path& a) {
             Replace(a / "Config/LocalizationTermConfig.json", "\"Text\": \"Spawn\"}", "\"Text\": \"Spawn\"");
         },
         "",
         {"--seconds", "10"},
         false,
         0,
         {"LocalizationTermConfig.json", "line"},
         {"LocalizationTermConfig"}},
        {"the clock moved back and forward while a buff runs",
         nullptr,
         "0.5 debug 自动buff\n2 clock -7200\n4 clock 100000\n",
         {"--seconds", "10"},
         false,
         0,
         {},
         {},
         true,
         [](const Store& before, const Store& after) {
             // 99,999 s of Auto from the moment it was taken, before the clock moved: no correction.
             const double left = SecondsBetween(before, "OfflineTime", after, "<Root>.Buff_Auto.FinishTime");
             EXPECT_GT(left, 99000.0);
             EXPECT_LT(left, 100300.0);
         }},
        {"the clock moved while a flying bonus is on screen",
         nullptr,
         "0.5 debug 飞行金币\n1 clock -3600\n2 clock 7200\n",
         {"--seconds", "10"},
         false,
         0,
         {},
         {},
         true},
    };

    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const fs::path data = dir / "data";
        fs::create_directories(data);
        for (const char* name : {"prefs.sqlite", "prefs.sqlite.bak"})
            fs::copy_file(baseData / name, data / name);
        fs::path assets = MERGEDIG_ASSETS_DIR;
        if (c.breakAssets) {
            assets = dir / "assets";
            fs::copy(MERGEDIG_ASSETS_DIR, assets, fs::copy_options::recursive);
            c.breakAssets(assets);
        }
        std::vector<std::string> flags = c.flags;
        if (!c.script.empty()) {
            dir.Write("script.txt", c.script);
            flags.push_back("--input-script");
            flags.push_back((dir / "script.txt").string());
        }
        for (const std::string& e : c.expectedErrors) testsupport::ExpectErrorLog(e);

        RunResult r;
        {
            storetest::FaultyDisk disk;
            if (c.diskFills) {
                disk.FillAfterSyncs(1, "prefs.sqlite-wal");
            }
            r = RunMergedig(data, assets, flags);
            if (c.diskFills) {
                EXPECT_TRUE(disk.full()) << "the run ended before its first save";
            }
        }
        EXPECT_EQ(r.code, c.exitCode) << r.err;
        EXPECT_EQ(r.err.find("unexpected error"), std::string::npos) << r.err;
        if (!c.message.empty()) {
            EXPECT_NE(LineWith(r.err, c.message), "") << r.err;
            if (c.once) {
                std::istringstream in(r.err);
                size_t lines = 0;
                for (std::string line; std::getline(in, line);)
                    lines += line.find(c.message[0]) != std::string::npos;
                EXPECT_EQ(lines, 1u) << r.err;
            }
        }
        // Nothing about a damaged save: the fault was not in the store.
        EXPECT_EQ(r.err.find("Your saved progress"), std::string::npos) << r.err;

        const Store after = ReadStore(data / "prefs.sqlite");
        ExpectProgressKept(saved, after);
        if (c.check) {
            c.check(saved, after);
        }
        if (c.restart) {
            const RunResult again = RunMergedig(data, MERGEDIG_ASSETS_DIR, {"--seconds", "5"});
            EXPECT_EQ(again.code, 0) << again.err;
            EXPECT_EQ(again.err.find("error"), std::string::npos) << again.err;
            ExpectProgressKept(after, ReadStore(data / "prefs.sqlite"));
        }
    }
}

}  // namespace
