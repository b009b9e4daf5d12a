// A world's saved keys in the store file: one process plays, a new process
// restarts from the file and goes on, and the file is read with SQLite to
// check every key letter for letter with its value kind.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/data/EconomyTestSupport.h"
#include "host/store/StoreTestSupport.h"

namespace {

using economytest::GameRun;
using economytest::Module;
using economytest::World;
using economytest::Worlds;

const int64_t kStart = host::TicksFromDateTime({2026, 3, 1, 9, 0, 0});

// In a child: a failed check names itself and ends the child with code.
void Require(bool ok, const char* what, int code) {
    if (ok) return;
    std::fprintf(stderr, "child check failed: %s\n", what);
    std::fflush(stderr);
    _exit(code);
}

// Runs one game session in a child process on the store file at path.
template <class F>
int Session(const std::string& path, int64_t clockTicks, F&& play) {
    pid_t pid = storetest::StartChild([&] {
        auto opened = host::Preferences::Open(path);
        Require(opened.store && !opened.recovered, "the store opens cleanly", 2);
        host::Preferences::SetCurrent(opened.store.get());
        host::ScopedFakeClock clock(clockTicks);
        host::Random::Seed(5);
        {
            GameRun run;
            play(run);
        }
        Require(opened.store->Save(), "the store saves", 3);
    });
    return storetest::WaitChild(pid);
}

// "type|value" of a key in the file; type 0 is an integer, 1 a float, 2 a text.
std::string Entry(const std::string& path, const std::string& key) {
    const std::string sql = "SELECT type || '|' || value FROM prefs WHERE key = '" + key + "'";
    return storetest::QueryOne(path, sql.c_str());
}

TEST(SavedKeysProcess, AWorldRestartsFromTheFileInANewProcessUnderItsExactKeys) {
    storetest::ScratchDir dir;
    const std::string path = dir / "prefs.db";

    const int first = Session(path, kStart, [](GameRun& run) {
        Compound::WorldInfo& w = World();
        w.GoldData->AddCount(125.5);
        w.GeneraItem(1);
        w.GeneraItem(1);
        w.Compound();  // three of level 1 -> one of level 2
        w.SetItemWatchAD(1);
        for (int32_t id = 0; id < w.BrickCount(); ++id) w.GetBrickInfo(id)->BeAttack(12);
        w.CheckAllBrick();  // layer 1
        Require(w.GetBrickInfo(3)->BeAttack(7) == 1, "a hit of 7 frees one unit", 10);
        w.GetBuildInfo(0)->AddBuildCount(10);
        Module<DataBuff>().AddBuffTime("Boost", 300);
        run.Step();  // the last-seen moment
    });
    ASSERT_EQ(first, 0);

    const int second = Session(path, kStart + 90 * host::TicksPerSecond, [](GameRun& run) {
        Compound::WorldInfo& w = World();
        Require(w.WorldID == 1, "still world 1", 20);
        Require(w.GoldData->Count() == 125.5, "the gold", 21);
        Require(w.GetItemCount(1) == 0 && w.GetItemCount(2) == 1, "the items", 22);
        Require(w.MaxCompoundID->Value() == 2 && w.AddLevelData->Level() == 2, "levels", 23);
        Require(w.CheckItemCanADAdd(1), "the free item taken", 24);
        Require(w.HoleZIndex->Value() == 1, "the layer", 25);
        Require(w.GetBrickInfo(3)->CurrentHp() == 5, "brick 3 at 5 of 12", 26);
        Require(w.GetBrickInfo(3)->LeftMaterialCount == 2, "brick 3 still holds two units", 27);
        Require(w.GetBuildInfo(0)->CurrentBuildCount() == 10, "the building", 28);
        Require(Module<DataBuff>().CheckActive("Boost"), "the buff still runs", 29);
        Require(Module<DataOffLine>().OfflineSec == 90, "90 seconds away", 30);
        Worlds().SetNextWorld();
        run.Step();
    });
    ASSERT_EQ(second, 0);

    struct Key {
        std::string key;
        std::string entry;  // "type|value", or "type|" to check the kind only
    };
    const Key keys[] = {
        {"CompoundWorld", "0|2"},
        {"Good_Gold_1_Gold", "2|125.5"},
        {"HoleZIndex_1", "0|1"},
        {"<Root>.World1.AddLevel", "0|2"},
        {"<Root>.World1.CompoundLevel", "0|1"},
        {"<Root>.World1.Item_1", "0|0"},
        {"<Root>.World1.Item_2", "0|1"},
        {"<Root>.World1.WatchItem_1", "0|1"},
        {"<Root>.World1.MaxCompoundItemID", "0|2"},
        {"<Root>.World1.Brick3", "1|5.0"},
        {"BrickGold_<Root>.World1.Brick3", "0|"},
        {"<Root>.World1.BuildIndex_0", "0|10"},
        {"<Root>.Buff_Boost.FinishTime", "2|" + std::to_string(kStart + 300 * host::TicksPerSecond)},
        {"OfflineTime", "2|" + std::to_string(kStart + 90 * host::TicksPerSecond)},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        const std::string entry = Entry(path, k.key);
        if (k.entry.back() == '|')
            EXPECT_EQ(entry.substr(0, 2), k.entry);
        else
            EXPECT_EQ(entry, k.entry);
    }
    const std::string goldBrick = Entry(path, "BrickGold_<Root>.World1.Brick3");
    EXPECT_TRUE(goldBrick == "0|-1" || (goldBrick >= "0|0" && goldBrick <= "0|6")) << goldBrick;
    EXPECT_EQ(
        storetest::QueryOne(path.c_str(), "SELECT COUNT(*) FROM prefs WHERE key LIKE '<Root>.World1.Brick%'"),
        "64");
    EXPECT_EQ(Entry(path, "Good_Gold_2_Gold"), "") << "a new world's gold is written only when it moves";
}

}  // namespace
