// Damaged store files at open: each is moved aside under a timestamped name
// with its bytes intact, the last good backup comes back, and the player and
// the log are told where the damaged file went.
#include "host/store/Preferences.h"

#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <functional>

#include "host/core/Clock.h"
#include "host/core/Log.h"
#include "host/store/StoreTestSupport.h"

namespace {

using host::Preferences;
namespace fs = std::filesystem;

enum class Outcome { Restored, StartedEmpty, NotDamaged };

struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
    Outcome outcome;
};

std::string Garbage(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<char>(seed >> 24);
    }
    return bytes;
}

void Truncate(const std::string& path, size_t size) {
    fs::resize_file(path, size);
}

// Page 2 onwards (the entry table) overwritten; the 100-byte header stays valid.
void CorruptPages(const std::string& path) {
    std::string bytes = storetest::ReadBytes(path);
    ASSERT_GT(bytes.size(), 4096u);
    bytes.replace(4096, bytes.size() - 4096, Garbage(bytes.size() - 4096, 7));
    storetest::WriteBytes(path, bytes);
}

TEST(PreferencesRecovery, DamagedFilesAreMovedAsideAndTheBackupRestored) {
    testsupport::ExpectErrorLog("Preferences: the store file");
    testsupport::ExpectErrorLog("Preferences: the backup");
    const DamageCase cases[] = {
        {"truncated to one page", [](const std::string& p) { Truncate(p, 4096); }, Outcome::Restored},
        {"truncated mid-page", [](const std::string& p) { Truncate(p, 6000); }, Outcome::Restored},
        {"truncated inside the header", [](const std::string& p) { Truncate(p, 40); }, Outcome::Restored},
        {"garbage bytes", [](const std::string& p) { storetest::WriteBytes(p, Garbage(8192, 1)); },
         Outcome::Restored},
        {"valid header, corrupted pages", CorruptPages, Outcome::Restored},
        {"zero-length file with a backup", [](const std::string& p) { Truncate(p, 0); }, Outcome::Restored},
        {"zero-length file and no backup is a new store",
         [](const std::string& p) {
             Truncate(p, 0);
             fs::remove(p + ".bak");
         },
         Outcome::NotDamaged},
        {"garbage and no backup",
         [](const std::string& p) {
             storetest::WriteBytes(p, Garbage(8192, 2));
             fs::remove(p + ".bak");
         },
         Outcome::StartedEmpty},
        {"garbage and a garbage backup",
         [](const std::string& p) {
             storetest::WriteBytes(p, Garbage(8192, 3));
             storetest::WriteBytes(p + ".bak", Garbage(4096, 4));
         },
         Outcome::StartedEmpty},
    };

    host::ScopedFakeClock clock(host::TicksFromDateTime({2026, 3, 14, 9, 26, 53}));
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        storetest::ScratchDir dir;
        const std::string path = dir / "prefs.db";
        const std::string damagedPath = path + ".damaged-20260314-092653";
        // The backup is taken at open: it holds gold 1 while the file holds gold 2.
        for (int gold = 1; gold <= 2; ++gold) {
            auto opened = Preferences::Open(path);
            ASSERT_TRUE(opened.store) << opened.error;
            opened.store->SetInt("gold", gold);
            ASSERT_TRUE(opened.store->Save());
        }
        c.damage(path);
        const std::string damagedBytes = storetest::ReadBytes(path);
        const std::string backupBytes = storetest::ReadBytes(path + ".bak");

        host::ScopedLogCapture log;
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store) << opened.error;
        Preferences& p = *opened.store;
        std::string errors;
        for (const auto& r : log->Records())
            if (r.level == host::LogLevel::Error) errors += r.message + "\n";

        if (c.outcome == Outcome::NotDamaged) {
            EXPECT_FALSE(opened.recovered);
            EXPECT_EQ(opened.notice, "");
            EXPECT_EQ(errors, "");
            EXPECT_FALSE(fs::exists(damagedPath));
            EXPECT_TRUE(p.Keys().empty());
            continue;
        }
        EXPECT_TRUE(opened.recovered);
        EXPECT_EQ(storetest::ReadBytes(damagedPath), damagedBytes);
        EXPECT_NE(opened.notice.find(damagedPath), std::string::npos) << opened.notice;
        EXPECT_NE(errors.find("the store file " + path + " is damaged"), std::string::npos) << errors;
        EXPECT_NE(errors.find("moved it to " + damagedPath), std::string::npos) << errors;
        if (c.outcome == Outcome::Restored) {
            EXPECT_EQ(p.GetInt("gold"), 1);
            EXPECT_NE(opened.notice.find("restored from the last backup"), std::string::npos)
                << opened.notice;
        } else {
            EXPECT_TRUE(p.Keys().empty());
            EXPECT_NE(opened.notice.find("no backup could be restored"), std::string::npos) << opened.notice;
            if (!backupBytes.empty()) {  // a damaged backup is kept too
                EXPECT_EQ(storetest::ReadBytes(path + ".bak.damaged-20260314-092653"), backupBytes);
            }
        }

        // The recovered store is an ordinary one from now on.
        p.SetInt("gold", 3);
        ASSERT_TRUE(p.Save());
        opened.store.reset();
        auto again = Preferences::Open(path);
        ASSERT_TRUE(again.store) << again.error;
        EXPECT_FALSE(again.recovered);
        EXPECT_EQ(again.store->GetInt("gold"), 3);
    }
}

// A second recovery within the same second must not overwrite the first damaged file.
TEST(PreferencesRecovery, ASecondDamagedFileGetsItsOwnName) {
    testsupport::ExpectErrorLog("Preferences: the store file");
    host::ScopedFakeClock clock(host::TicksFromDateTime({2026, 3, 14, 9, 26, 53}));
    storetest::ScratchDir dir;
    const std::string path = dir / "prefs.db";
    for (uint32_t seed = 1; seed <= 2; ++seed) {
        storetest::WriteBytes(path, Garbage(8192, seed));
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_TRUE(opened.recovered);
    }
    EXPECT_EQ(storetest::ReadBytes(path + ".damaged-20260314-092653"), Garbage(8192, 1));
    EXPECT_EQ(storetest::ReadBytes(path + ".damaged-20260314-092653-2"), Garbage(8192, 2));
}

TEST(PreferencesRecovery, AnUnwritableFolderGivesNoStoreAndSaysWhy) {
    host::ScopedLogCapture log;
    auto opened = Preferences::Open("/proc/mergedig-no-such-dir/prefs.db");
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.error.find("/proc/mergedig-no-such-dir/prefs.db"), std::string::npos) << opened.error;
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "Preferences: " + opened.error));
}

}  // namespace
