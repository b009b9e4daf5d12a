// The store's entry rules, save cadence and engine hooks, in one process.
#include "host/store/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "common/LogGuard.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/store/FaultyDisk.h"
#include "host/store/PreferencesHooks.h"
#include "host/store/StoreTestSupport.h"

namespace {

using host::Preferences;
using host::PrefType;

// Each write replaces the key's value and type; the other two getters then give their default.
TEST(Preferences, EachKeyHoldsOneTypedValueAndOtherTypesReadAsDefault) {
    auto p = Preferences::InMemory();
    EXPECT_FALSE(p->HasKey("k"));
    EXPECT_EQ(p->GetInt("k", 5), 5);
    EXPECT_EQ(p->GetFloat("k", 0.5f), 0.5f);
    EXPECT_EQ(p->GetString("k", "none"), "none");

    // Each step writes to the same key "k", so a step starts from what the one before it left.
    struct Step {
        const char* name;
        std::function<void(Preferences&)> write;
        PrefType type;
    };
    // The order matters: each entry replaces a value of another type, and the last returns from
    // string to int.
    const Step steps[] = {
        {"int", [](Preferences& s) { s.SetInt("k", 7); }, PrefType::Int},
        {"float over int", [](Preferences& s) { s.SetFloat("k", 7.0f); }, PrefType::Float},
        {"string over float", [](Preferences& s) { s.SetString("k", "7"); }, PrefType::String},
        {"int over string", [](Preferences& s) { s.SetInt("k", 7); }, PrefType::Int},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.write(*p);
        PrefType type{};
        ASSERT_TRUE(p->TypeOf("k", type));
        EXPECT_EQ(type, step.type);
        // The written values all stand for 7 on purpose, so a getter that converted would be
        // caught. After SetFloat with 7.0f, GetInt must give its default of -1, not 7.
        EXPECT_EQ(p->GetInt("k", -1), step.type == PrefType::Int ? 7 : -1);
        EXPECT_EQ(p->GetFloat("k", -1.0f), step.type == PrefType::Float ? 7.0f : -1.0f);
        EXPECT_EQ(p->GetString("k", "d"), step.type == PrefType::String ? "7" : "d");
        // One key in the list shows that a write of another type replaced the entry instead of
        // adding a second one.
        EXPECT_EQ(p->Keys(), std::vector<std::string>{"k"});
    }
    p->DeleteKey("k");
    PrefType type{};
    EXPECT_FALSE(p->HasKey("k"));
    EXPECT_FALSE(p->TypeOf("k", type));
    EXPECT_EQ(p->GetInt("k", 3), 3);
    EXPECT_TRUE(p->Keys().empty());
}

// Tick takes the current time in seconds, not a step. The first second counts from 0, so 0.5 waits
// and 1.0 saves. The next change waits at 1.9, which is 0.9 after that save, and goes out at 2.0.
TEST(Preferences, TickSavesAtMostOnceASecondWhileDirty) {
    auto p = Preferences::InMemory();
    p->SetInt("a", 1);
    p->Tick(0.5);
    EXPECT_TRUE(p->IsDirty());
    p->Tick(1.0);
    EXPECT_FALSE(p->IsDirty());

    p->SetInt("a", 1);  // the value it already has: nothing to write
    EXPECT_FALSE(p->IsDirty());
    p->SetInt("a", 2);
    p->Tick(1.9);
    EXPECT_TRUE(p->IsDirty());
    p->Tick(2.0);
    EXPECT_FALSE(p->IsDirty());

    // A new engine starts its clock at 0 again: a second from there, not from 2.0.
    p->SetInt("a", 3);
    // The time falls from 2.0 to 0.2, and the wait starts again there, so 1.2 saves. Measured from
    // 2.0, the change would stay unsaved until 3.0.
    p->Tick(0.2);
    EXPECT_TRUE(p->IsDirty());
    p->Tick(1.2);
    EXPECT_FALSE(p->IsDirty());

    // Removing entries is a change like any other, and an explicit Save writes it without waiting
    // for a Tick.
    p->DeleteAll();
    EXPECT_TRUE(p->IsDirty());
    EXPECT_TRUE(p->Save());
    EXPECT_FALSE(p->IsDirty());
}

TEST(PreferencesHooks, SaveOnPauseFocusLossAndQuitAndEveryRealSecond) {
    auto p = Preferences::InMemory();
    host::Engine engine;
    double wall = 0.0;
    // The lambda reads wall by reference, so the test moves real time by adding to it, apart from
    // the game time given to Step.
    host::InstallPreferencesHooks(engine, *p, [&] { return wall; });

    // Game time does not count: an hour of frames within one real second saves nothing.
    engine.Step(0.1);
    p->SetInt("a", 1);
    // 3 * 3600 frames of a third of a second make 3600 seconds of game time while wall stays at 0.
    for (int frame = 0; frame < 3 * 3600; ++frame) engine.Step(1.0f / 3.0f);
    EXPECT_TRUE(p->IsDirty());
    wall += 0.9;
    engine.Step(0.1);
    EXPECT_TRUE(p->IsDirty());
    wall += 0.1;
    // Wall now stands at 1.0, so the save is due. A frame of zero game time must still trigger it,
    // as a game with its time stopped would need.
    engine.Step(0.0);
    EXPECT_FALSE(p->IsDirty());

    struct Event {
        const char* name;
        std::function<void()> raise;
        bool saves;
    };
    // The order matters: resumed and focus gained undo the event before them, so each one is a
    // real change of state. Quit comes last because it ends the engine's run.
    const Event events[] = {
        {"paused", [&] { engine.SetPaused(true); }, true},
        {"resumed", [&] { engine.SetPaused(false); }, false},
        {"focus lost", [&] { engine.SetFocused(false); }, true},
        {"focus gained", [&] { engine.SetFocused(true); }, false},
        {"quit", [&] { engine.Quit(); }, true},
    };
    int value = 1;
    for (const Event& e : events) {
        SCOPED_TRACE(e.name);
        // The Save gives every event a store with nothing pending, and the rising value makes the
        // write count, since writing an equal value leaves the store clean. Wall does not move
        // here, so the once-a-second save cannot hide a missing hook.
        p->Save();
        p->SetInt("a", ++value);
        e.raise();
        EXPECT_EQ(p->IsDirty(), !e.saves);
    }
}

// The store's statements fail once the table is gone; the changes must survive for the next Save.
TEST(Preferences, AFailedSaveKeepsTheChangesAndWarnsOnceUntilItWorksAgain) {
    storetest::ScratchDir dir;
    const std::string path = dir / "prefs.db";
    {
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store) << opened.error;
        Preferences& p = *opened.store;
        p.SetInt("a", 1);
        ASSERT_TRUE(p.Save());

        // A second connection drops the table under the open store. A statement without rows gives
        // an empty result.
        EXPECT_EQ(storetest::QueryOne(path, "DROP TABLE prefs"), "");
        p.SetInt("b", 2);
        host::ScopedLogCapture log;
        // One warning however often it fails, and one when it works again.
        EXPECT_FALSE(p.Save());
        EXPECT_FALSE(p.Save());
        EXPECT_TRUE(p.IsDirty());
        EXPECT_TRUE(p.SaveFailing());
        // Two failed saves, one record: a save that fails every second must not flood the log.
        ASSERT_EQ(log->Records().size(), 1u);
        EXPECT_EQ(log->Records()[0].level, host::LogLevel::Warning);
        EXPECT_NE(log->Records()[0].message.find("cannot save to " + path + ": no such table: prefs"),
                  std::string::npos)
            << log->Records()[0].message;

        // The table must have the columns that the store's own statements use, or the next Save
        // would go on failing.
        EXPECT_EQ(storetest::QueryOne(path,
                                      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                                      "NULL, value) WITHOUT ROWID"),
                  "");
        // Nothing was set since the failure, so this Save can only write what the failed ones
        // kept.
        EXPECT_TRUE(p.Save());
        EXPECT_FALSE(p.IsDirty());
        EXPECT_FALSE(p.SaveFailing());
        ASSERT_EQ(log->Records().size(), 2u);
        EXPECT_EQ(log->Records()[1].message,
                  "Preferences: saving to " + path + " works again; everything is on disk");
    }
    // The value of "a" went with the dropped table, and having been saved before, it was no longer
    // pending. Only b=2 was still waiting, so a Save writes the changes and not the whole store.
    EXPECT_EQ(storetest::QueryOne(path, "SELECT group_concat(key || '=' || value) FROM prefs"), "b=2");
}

}  // namespace

// Gold goes from 2 to 5 over four failed saves with a single warning. Once there is room, one Save
// writes the newest value, so the file must hold 5.
TEST(Preferences, AFullDiskIsNamedWarnedOnceAndTheChangesWaitForRoom) {
    storetest::ScratchDir dir;
    const std::string path = dir / "prefs.db";
    storetest::FaultyDisk disk;
    {
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store) << opened.error;
        Preferences& p = *opened.store;
        p.SetInt("gold", 1);
        ASSERT_TRUE(p.Save());

        host::ScopedLogCapture log;
        disk.Fill();
        for (int second = 2; second <= 5; ++second) {
            p.SetInt("gold", second);
            EXPECT_FALSE(p.Save());
        }
        EXPECT_TRUE(p.SaveFailing());
        EXPECT_NE(p.SaveFailure().find("the disk is full"), std::string::npos) << p.SaveFailure();
        ASSERT_EQ(log->Records().size(), 1u);
        EXPECT_NE(log->Records()[0].message.find("cannot save to " + path + ": the disk is full"),
                  std::string::npos)
            << log->Records()[0].message;
        disk.Empty();
        // No new write comes before this, so the pending change from the full disk is what gets
        // saved.
        EXPECT_TRUE(p.Save());
        EXPECT_FALSE(p.SaveFailing());
        EXPECT_EQ(log->Records().size(), 2u);
    }
    EXPECT_EQ(storetest::QueryOne(path, "SELECT value FROM prefs WHERE key = 'gold'"), "5");
}

// The WAL is checkpointed and cut back: it stays small beside a small store.
TEST(Preferences, TheWalStaysSmall) {
    storetest::ScratchDir dir;
    const std::string path = dir / "prefs.db";
    auto opened = Preferences::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    int64_t largest = 0;
    for (int n = 0; n < 600; ++n) {
        for (int k = 0; k < 20; ++k) opened.store->SetInt("key" + std::to_string(k), n);
        ASSERT_TRUE(opened.store->Save());
        // Measured after each of the 600 saves, because a WAL cut back later would hide its peak.
        // file_size throws if the WAL is missing, so the test also needs it to exist while the
        // store is open.
        largest = std::max<int64_t>(largest, static_cast<int64_t>(std::filesystem::file_size(path + "-wal")));
    }
    // 262144 bytes hold about 63 WAL frames of a 4096-byte page and its 24-byte header. If the WAL
    // only grew, 600 commits of at least one frame each would take over 2.4 million bytes.
    EXPECT_LE(largest, 256 * 1024);
}

// A WAL deleted under the running store would take the later saves with it at the next kill.
TEST(Preferences, ADeletedWalIsNoticedAndTheSavesStayOnDisk) {
    storetest::ScratchDir dir;
    const std::string path = dir / "prefs.db";
    // A child process lets the store end without its destructor. The assertions belong to the
    // parent, so the child reports by exit code: 3 for a failed open, 4 for a failed save.
    pid_t child = storetest::StartChild([&] {
        auto opened = Preferences::Open(path);
        if (!opened.store) _exit(3);
        opened.store->SetInt("a", 1);
        if (!opened.store->Save()) _exit(4);
        // On POSIX a deleted file lives on for those who hold it open. Writes to it still succeed,
        // but the data is gone once the process ends, so the Save results alone prove nothing.
        std::filesystem::remove(path + "-wal");
        opened.store->SetInt("b", 2);
        if (!opened.store->Save()) _exit(4);
        opened.store->SetInt("c", 3);
        if (!opened.store->Save()) _exit(4);
        _exit(0);  // a kill: no close, no checkpoint
    });
    ASSERT_EQ(storetest::WaitChild(child), 0);
    auto opened = Preferences::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    // All three must be there, "a" included, though it was saved before the WAL was deleted.
    EXPECT_EQ(opened.store->GetInt("a"), 1);
    EXPECT_EQ(opened.store->GetInt("b"), 2);
    EXPECT_EQ(opened.store->GetInt("c"), 3);
}
