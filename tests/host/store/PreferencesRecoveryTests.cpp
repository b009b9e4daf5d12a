// Damaged store files at open: each is moved aside under a timestamped name
// with its bytes intact, the last good backup comes back, and the player and
// the log are told where the damaged file went.
#include "host/store/Preferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "common/LogGuard.h"
#include "host/core/Clock.h"
#include "host/core/Log.h"
#include "host/store/StoreTestSupport.h"

namespace {

using host::Preferences;
namespace fs = std::filesystem;

// Restored means the store opens, recovered is set and gold is back at 2. StartedEmpty also sets
// recovered but leaves no keys. NotDamaged opens with recovered unset, no notice and no error
// logged. Refused gives a null store and an error that names the path.
enum class Outcome { Restored, StartedEmpty, NotDamaged, Refused };

// The damage function gets the path of a store that MakeStore has just closed, so it may change
// any file in that folder. The name appears in the trace of a failing check.
struct DamageCase {
    std::string name;
    std::function<void(const std::string& path)> damage;
    Outcome outcome;
};

// The same seed gives the same bytes, so a test can build the expected content again instead of
// keeping it. Each byte is the top one of a 32-bit state, whose low bits repeat after short
// periods. Seed 1 steps to 1015568748, whose top byte is 60, so that block does not begin with the
// S of SQLite's file header.
std::string Garbage(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// A size above the file's length would extend it with zeros instead of cutting it, so the callers'
// sizes must stay below the size of a fresh store.
void Truncate(const std::string& path, size_t size) {
    fs::resize_file(path, size);
}

// Page 2 onwards (the entry table) overwritten; the 100-byte header stays valid.
void CorruptPages(const std::string& path) {
    std::string bytes = storetest::ReadBytes(path);
    // Below 4096 bytes the unsigned subtraction in the next step would wrap round. A failed ASSERT
    // leaves only this helper: the test is marked failed but goes on with the file as it was.
    ASSERT_GT(bytes.size(), 4096u);
    // The length stays the same, so an 8192-byte file keeps its first 4096 bytes and gets 4096 new
    // ones. The damage then shows only to a check that reads past the first page.
    bytes.replace(4096, bytes.size() - 4096, Garbage(bytes.size() - 4096, 7));
    storetest::WriteBytes(path, bytes);
}

// This is the time of the fake clock in these tests, 2026-03-14 09:26:53, in the form used for
// moved files. Change the two together.
const char* const kStamp = ".damaged-20260314-092653";

// A store that holds gold 2 after two sessions, closed cleanly, so its backup holds gold 2 as well.
void MakeStore(const std::string& path) {
    // The opened store is destroyed at the end of each pass, so the second session starts from a
    // closed file and the caller finds no open connection.
    for (int gold = 1; gold <= 2; ++gold) {
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetInt("gold", gold);
        opened.store->SetString("name", "Ada");
        ASSERT_TRUE(opened.store->Save());
    }
}

// Every damage the store can meet at open. In each the player's last good
// progress comes back or the player is told what was lost, the damaged bytes
// are kept, and the backup is never replaced by a worse store.
TEST(PreferencesRecovery, EveryDamagedStoreGivesBackTheLastGoodProgressOrSaysWhatWasLost) {
    testsupport::ExpectErrorLog("Preferences: the store file");
    testsupport::ExpectErrorLog("Preferences: the backup");
    testsupport::ExpectErrorLog("cannot open the preferences store");
    // Two more groups are appended after this list. The size loop steps by 1 up to 24 bytes and
    // then by 157, so it runs 0 to 24, 181, 338 and so on to 3949; a cut at exactly 4096 is an
    // entry of its own here. The read-only case comes last and only runs without root rights.
    std::vector<DamageCase> cases = {
        {"main file missing, backup present", [](const std::string& p) { fs::remove(p); }, Outcome::Restored},
        {"main file missing, a stale WAL left",
         [](const std::string& p) {
             // SQLite finds a WAL by the database's file name, so this leftover would sit right
             // beside the restored file. Gold must still read 2 with it there.
             fs::remove(p);
             storetest::WriteBytes(p + "-wal", Garbage(4096, 9));
         },
         Outcome::Restored},
        {"interrupted recovery: WAL moved aside, the damaged file still in place",
         [](const std::string& p) {
             // The stamp 092600 is earlier than the clock's 092653, so this open can still use the
             // plain kStamp name for the file it moves.
             storetest::WriteBytes(p + ".damaged-20260314-092600-wal", Garbage(100, 5));
             storetest::WriteBytes(p, Garbage(8192, 6));
         },
         Outcome::Restored},
        {"interrupted recovery: damaged file moved aside, nothing in place",
         [](const std::string& p) { fs::rename(p, p + ".damaged-20260314-092600"); }, Outcome::Restored},
        {"interrupted recovery: half a copy of the backup",
         [](const std::string& p) {
             // Half a copy must not be taken for a finished one. Gold 2 has to come from a whole
             // backup, and the .restore file must be gone after the open.
             fs::remove(p);
             const std::string bak = storetest::ReadBytes(p + ".bak");
             storetest::WriteBytes(p + ".restore", bak.substr(0, bak.size() / 2));
         },
         Outcome::Restored},
        {"interrupted recovery: the whole copy not yet renamed",
         [](const std::string& p) {
             fs::remove(p);
             fs::copy_file(p + ".bak", p + ".restore");
         },
         Outcome::Restored},
        {"interrupted backup: half a copy",
         [](const std::string& p) {
             // The store file itself is intact here, so the open must clear the leftover silently:
             // no recovered flag, no notice and no error in the log.
             storetest::WriteBytes(p + ".bak.tmp", storetest::ReadBytes(p).substr(0, 3000));
         },
         Outcome::NotDamaged},
        {"interrupted backup: half a generation and its journal",
         [](const std::string& p) {
             // These cover a daily generation, its rollback journal and an import generation. The
             // check after the open looks for .tmp anywhere in a name, so the journal has to go
             // too.
             storetest::WriteBytes(p + ".bak-20260314.tmp", storetest::ReadBytes(p).substr(0, 3000));
             storetest::WriteBytes(p + ".bak-20260314.tmp-journal", Garbage(512, 8));
             storetest::WriteBytes(p + ".bak-20260314-092600-import.tmp", Garbage(512, 7));
         },
         Outcome::NotDamaged},
        {"truncated to one page", [](const std::string& p) { Truncate(p, 4096); }, Outcome::Restored},
        {"truncated mid-page", [](const std::string& p) { Truncate(p, 6000); }, Outcome::Restored},
        {"garbage bytes", [](const std::string& p) { storetest::WriteBytes(p, Garbage(8192, 1)); },
         Outcome::Restored},
        {"valid header, corrupted pages", CorruptPages, Outcome::Restored},
        {"zero-length file and no backup is a new store",
         [](const std::string& p) {
             // SQLite takes a zero-length file for an empty database, so only the backups tell a
             // new store from a lost one. With .bak and the generations removed this is a new
             // store; the size loop's 0-byte case keeps them and expects Restored.
             Truncate(p, 0);
             fs::remove(p + ".bak");
             for (const auto& e : fs::directory_iterator(fs::path(p).parent_path()))
                 if (e.path().filename().string().rfind("prefs.db.bak-", 0) == 0) fs::remove(e.path());
         },
         Outcome::NotDamaged},
        {"garbage, a garbage backup and garbage generations",
         [](const std::string& p) {
             // The prefix used below has no dash at the end, so it matches .bak and the dated
             // generations alike and leaves nothing to restore from.
             storetest::WriteBytes(p, Garbage(8192, 3));
             for (const auto& e : fs::directory_iterator(fs::path(p).parent_path()))
                 if (e.path().filename().string().rfind("prefs.db.bak", 0) == 0)
                     storetest::WriteBytes(e.path().string(), Garbage(4096, 4));
         },
         Outcome::StartedEmpty},
        {"garbage and a garbage backup, a good generation",
         [](const std::string& p) {
             // Only .bak is spoiled, so the expected gold 2 has to come from a dated generation.
             storetest::WriteBytes(p, Garbage(8192, 3));
             storetest::WriteBytes(p + ".bak", Garbage(4096, 4));
         },
         Outcome::Restored},
        {"a folder in its place",
         [](const std::string& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         Outcome::Refused},
        {"a pipe in its place",
         [](const std::string& p) {
             fs::remove(p);
             // Opening a pipe for reading blocks until a writer comes, so a store that simply
             // opened the path could hang here. The ASSERT leaves only this lambda, not the test.
             ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
         },
         Outcome::Refused},
    };
    // Every size up to a page, 1 byte included: anything that is not a database is damage.
    for (size_t size = 0; size <= 4096; size += size < 24 ? 1 : 157)
        cases.push_back({"truncated to " + std::to_string(size) + " bytes",
                         [size](const std::string& p) { Truncate(p, size); }, Outcome::Restored});
    if (geteuid() != 0)  // root writes through any mode
        cases.push_back({"read-only file",
                         [](const std::string& p) { fs::permissions(p, fs::perms::owner_read); },
                         Outcome::Refused});

    // Set before MakeStore runs, so the generations it leaves and the names given to damaged files
    // carry the same day.
    host::ScopedFakeClock clock(host::TicksFromDateTime({2026, 3, 14, 9, 26, 53}));
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        storetest::ScratchDir dir;
        const std::string path = dir / "prefs.db";
        const std::string damagedPath = path + kStamp;
        MakeStore(path);
        c.damage(path);
        // Taken after the damage and before the open, which may move the file. It stays empty for
        // a missing file, a folder, a pipe and a 0-byte file, and the checks on the moved file are
        // then skipped. Reading only regular files also keeps the test from blocking on the pipe.
        const std::string damagedBytes =
            fs::is_regular_file(path) ? storetest::ReadBytes(path) : std::string();

        // The capture starts after MakeStore, so the records checked below come from this one
        // open.
        host::ScopedLogCapture log;
        auto opened = Preferences::Open(path);
        std::string errors;
        for (const auto& r : log->Records())
            if (r.level == host::LogLevel::Error) errors += r.message + "\n";
        // This check and the next run for every outcome, so even a refused open must leave no
        // half-written copies behind.
        for (const auto& e : fs::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        EXPECT_FALSE(fs::exists(path + ".restore"));

        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(opened.store, nullptr);
            EXPECT_NE(opened.error.find(path), std::string::npos) << opened.error;
            // A refusal must not touch the backup. It is read straight from its file, since there
            // is no store to ask.
            EXPECT_EQ(storetest::QueryOne(path + ".bak", "SELECT value FROM prefs WHERE key = 'gold'"), "2");
            continue;
        }
        ASSERT_TRUE(opened.store) << opened.error;
        Preferences& p = *opened.store;
        if (c.outcome == Outcome::NotDamaged) {
            // An intact store must open silently, so that the player is not told of a recovery
            // that did not happen.
            EXPECT_FALSE(opened.recovered);
            EXPECT_EQ(opened.notice, "");
            EXPECT_EQ(errors, "");
            EXPECT_FALSE(fs::exists(damagedPath));
            continue;
        }
        EXPECT_TRUE(opened.recovered);
        if (!damagedBytes.empty()) {
            // The whole content is compared: a file that was repaired, cut or checkpointed before
            // the move would fail here.
            EXPECT_EQ(storetest::ReadBytes(damagedPath), damagedBytes);
            EXPECT_NE(opened.notice.find(damagedPath), std::string::npos) << opened.notice;
            EXPECT_NE(errors.find("moved it to " + damagedPath), std::string::npos) << errors;
        }
        if (c.outcome == Outcome::Restored) {
            EXPECT_EQ(p.GetInt("gold"), 2);
            EXPECT_EQ(p.GetString("name"), "Ada");
            EXPECT_NE(opened.notice.find("restored from the last backup, of "), std::string::npos)
                << opened.notice;
            EXPECT_NE(opened.notice.find("Play after that time is lost."), std::string::npos)
                << opened.notice;
        } else {
            EXPECT_TRUE(p.Keys().empty());
            EXPECT_NE(opened.notice.find("no backup could be restored"), std::string::npos) << opened.notice;
            // The spoiled backup is moved aside under the same stamp as the store, next to its old
            // name.
            EXPECT_TRUE(fs::exists(path + ".bak" + kStamp)) << "a damaged backup is kept too";
        }

        // The recovered store is an ordinary one from now on, and the backup never went back.
        p.SetInt("gold", 3);
        ASSERT_TRUE(p.Save());
        // This closes the store and leaves p dangling, so p must not be used below. Closing first
        // also makes the next open a real new session.
        opened.store.reset();
        auto again = Preferences::Open(path);
        ASSERT_TRUE(again.store) << again.error;
        EXPECT_FALSE(again.recovered);
        EXPECT_EQ(again.store->GetInt("gold"), 3);
        // The backup was 2 before the recovery, so 3 shows that it follows the recovered store
        // instead of staying behind.
        EXPECT_EQ(storetest::QueryOne(path + ".bak", "SELECT value FROM prefs WHERE key = 'gold'"), "3");
    }
}

// Random bit flips: the full check at open takes every flip it can see for
// damage, and whatever opens is a sound file; the backup stays sound.
TEST(PreferencesRecovery, RandomBitFlipsNeverReachTheBackup) {
    testsupport::ExpectErrorLog("Preferences: the store file");
    testsupport::ExpectErrorLog("Preferences: the backup");
    host::ScopedFakeClock clock(host::TicksFromDateTime({2026, 3, 14, 9, 26, 53}));
    // The seed is fixed, so a failing trial can be repeated, and it runs on across trials, so each
    // one continues the sequence.
    uint32_t seed = 12345;
    int restored = 0;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        storetest::ScratchDir dir;
        const std::string path = dir / "prefs.db";
        MakeStore(path);
        // MakeStore has closed the store, so the main file alone holds the data and the flips are
        // not hidden by a WAL.
        std::string bytes = storetest::ReadBytes(path);
        for (int flip = 0; flip < 4; ++flip) {
            seed = seed * 1664525u + 1013904223u;
            // The higher bits of the seed pick the byte and the lowest three the bit. From 12345
            // the first step gives 87628868: in an 8192-byte file that is byte 342300 % 8192 =
            // 6428, and 87628868 % 8 = 4 flips bit 4.
            bytes[(seed >> 8) % bytes.size()] ^= static_cast<char>(1u << (seed % 8));
        }
        storetest::WriteBytes(path, bytes);
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store) << opened.error.substr(0, 300);
        restored += opened.recovered ? 1 : 0;
        // Gold is checked only after a recovery. A flip may change a stored value without breaking
        // the file's structure, and such a store opens as it is.
        if (opened.recovered) {
            EXPECT_EQ(opened.store->GetInt("gold"), 2);
        }
        // Closed first, so that the checks see the files as the session leaves them, after any
        // work done at close.
        opened.store.reset();
        EXPECT_EQ(storetest::QueryOne(path, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(storetest::QueryOne(path + ".bak", "PRAGMA integrity_check"), "ok");
    }
    // Without at least one recovery in the 60 trials, the gold check above would not have run at
    // all.
    EXPECT_GT(restored, 0);
}

// Emptier or younger than the backup: the backup is kept as a generation, not written over.
TEST(PreferencesRecovery, AStoreWithLessPlayNeverWritesOverTheBackup) {
    host::ScopedFakeClock clock(host::TicksFromDateTime({2026, 3, 14, 9, 26, 53}));
    storetest::ScratchDir dir;
    const std::string path = dir / "prefs.db";
    MakeStore(path);
    {
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store);
        // The emptied store is saved and closed at the end of this block, which gives it the
        // chance to replace a backup that still holds gold 2.
        opened.store->DeleteAll();
        ASSERT_TRUE(opened.store->Save());
    }
    bool kept = false;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        // The name alone proves little, so the content is read too: gold 2 marks the old backup,
        // where the emptied store would give no such row.
        if (name.rfind("prefs.db.bak-20260314-kept-", 0) == 0)
            kept =
                storetest::QueryOne(e.path().string(), "SELECT value FROM prefs WHERE key = 'gold'") == "2";
    }
    EXPECT_TRUE(kept);
    // A daily generation of the day, and never more than five of them.
    EXPECT_TRUE(fs::exists(path + ".bak-20260314"));
    // Ten days, the 15th to the 24th, each with one session under its own clock. That is twice the
    // number of generations allowed, so the oldest have to be dropped.
    for (int day = 15; day < 25; ++day) {
        host::ScopedFakeClock later(host::TicksFromDateTime({2026, 3, day, 9, 0, 0}));
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store);
        opened.store->SetInt("day", day);
    }
    std::vector<std::string> generations;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("prefs.db.bak-", 0) == 0)
            generations.push_back(e.path().filename().string());
    // Directory order is unspecified. Year, month and day with fixed widths make name order the
    // same as date order.
    std::sort(generations.begin(), generations.end());
    // The prefix also matches the kept backup and the generation of the 14th, so this exact list
    // shows that both were pruned with the days 15 to 19.
    EXPECT_EQ(generations, (std::vector<std::string>{"prefs.db.bak-20260320", "prefs.db.bak-20260321",
                                                     "prefs.db.bak-20260322", "prefs.db.bak-20260323",
                                                     "prefs.db.bak-20260324"}));
    EXPECT_TRUE(fs::exists(path + ".bak-20260324"));
}

// A second recovery within the same second must not overwrite the first damaged file.
TEST(PreferencesRecovery, ASecondDamagedFileGetsItsOwnName) {
    testsupport::ExpectErrorLog("Preferences: the store file");
    host::ScopedFakeClock clock(host::TicksFromDateTime({2026, 3, 14, 9, 26, 53}));
    storetest::ScratchDir dir;
    const std::string path = dir / "prefs.db";
    // No store or backup exists before the first pass, yet recovered must be set: it also covers a
    // start with nothing to restore. The clock stands still, so both passes ask for the same
    // stamp.
    for (uint32_t seed = 1; seed <= 2; ++seed) {
        storetest::WriteBytes(path, Garbage(8192, seed));
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_TRUE(opened.recovered);
    }
    // The first file must still hold the bytes of seed 1. The second one, from the same second,
    // gets the suffix -2.
    EXPECT_EQ(storetest::ReadBytes(path + ".damaged-20260314-092653"), Garbage(8192, 1));
    EXPECT_EQ(storetest::ReadBytes(path + ".damaged-20260314-092653-2"), Garbage(8192, 2));
}

// The kernel's /proc does not let anyone create folders, root included, so the open fails whoever
// runs the test.
TEST(PreferencesRecovery, AnUnwritableFolderGivesNoStoreAndSaysWhy) {
    host::ScopedLogCapture log;
    auto opened = Preferences::Open("/proc/mergedig-no-such-dir/prefs.db");
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.error.find("/proc/mergedig-no-such-dir/prefs.db"), std::string::npos) << opened.error;
    // The log line is built from the returned error, so the caller and the log must give the same
    // reason.
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "Preferences: " + opened.error));
}

}  // namespace
