// Export files: a round trip gives back the same store, and a file that is
// damaged, cut short or foreign is refused with the store left as it was.
#include "host/store/SaveTransfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "common/LogGuard.h"
#include "host/core/Clock.h"
#include "host/store/StoreTestSupport.h"

namespace {

using host::Preferences;
using host::PrefType;
using host::SavedEntry;
namespace fs = std::filesystem;

// A store with one of each kind, awkward values included.
void Fill(Preferences& store) {
    store.SetInt("Gold_1_1", 123456);
    // The lowest 32-bit value has no positive counterpart, so a reader that parses the digits
    // first and negates afterwards would overflow.
    store.SetInt("negative", INT32_MIN);
    // 0.1f has no exact binary form, so the export must write enough digits, or the bits, to get
    // the same float back.
    store.SetFloat("volume", 0.1f);
    store.SetFloat("nan", std::nanf(""));
    // This number is far beyond 32 bits. It must stay a string and not be turned into a number on
    // the way.
    store.SetString("OfflineTime", "638712345678901234");
    store.SetString("name", "挖矿 \"quoted\"\n\\ tab\t");
    // The explicit length keeps the zero byte, which would otherwise end the string. 0xff does not
    // occur in UTF-8, so these bytes cannot go into JSON text as they are.
    store.SetString("bytes", std::string("\xff\x00\xfe", 3));
    // An empty string must come back as an entry of its own, not as a missing key.
    store.SetString("empty", "");
}

// Two snapshots hold the same entries, float bits included.
void ExpectSame(const std::vector<SavedEntry>& a, const std::vector<SavedEntry>& b) {
    // Entries are compared by position, so both snapshots must list their keys in the same order.
    // Unequal sizes stop here, before the loop could read past the end of b.
    ASSERT_EQ(a.size(), b.size());
    for (size_t n = 0; n < a.size(); ++n) {
        SCOPED_TRACE(a[n].key);
        EXPECT_EQ(a[n].key, b[n].key);
        EXPECT_EQ(a[n].type, b[n].type);
        EXPECT_EQ(a[n].i, b[n].i);
        // NaN is not equal to itself, so == would fail on an exact copy. Comparing the bytes also
        // tells 0.0 from -0.0.
        EXPECT_EQ(std::memcmp(&a[n].f, &b[n].f, sizeof(float)), 0);
        EXPECT_EQ(a[n].s, b[n].s);
    }
}

TEST(SaveTransfer, ExportWipeImportGivesBackTheSameStoreAndKeepsTheWipedOneAsAGeneration) {
    host::ScopedFakeClock clock(host::TicksFromDateTime({2026, 12, 30, 9, 15, 0}));
    storetest::ScratchDir dir;
    const std::string path = dir / "prefs.sqlite";
    // The test does not create the export folder itself, so ExportSave has to cope with the path
    // as given.
    const std::string file = dir / "export/save.json";
    std::vector<SavedEntry> before;
    {
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store) << opened.error;
        Fill(*opened.store);
        ASSERT_TRUE(opened.store->Save());
        before = host::SnapshotStore(*opened.store);
        std::string error;
        ASSERT_TRUE(host::ExportSave(*opened.store, file, error)) << error;
        EXPECT_FALSE(fs::exists(file + ".tmp"));
        // The wiped store gets a marker, "fresh", so that the backup made by the import can later
        // be told from the exported save.
        opened.store->DeleteAll();
        opened.store->SetInt("fresh", 1);
        ASSERT_TRUE(opened.store->Save());
    }
    {
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store);
        std::string backup, error;
        ASSERT_TRUE(host::ImportSave(*opened.store, file, backup, error)) << error;
        ExpectSame(host::SnapshotStore(*opened.store), before);
        // The replaced save is a generation of the store's own backups.
        EXPECT_EQ(fs::path(backup).filename().string(), "prefs.sqlite.bak-20261230-091500-import");
        // The marker is in the backup file, so it was taken from the store as it stood just before
        // the import.
        EXPECT_EQ(storetest::QueryOne(backup, "SELECT value FROM prefs WHERE key='fresh'"), "1");
    }
    // And the import is on disk.
    auto again = Preferences::Open(path);
    // The importing store was closed at the end of its block, so this snapshot comes from the file
    // and not from memory.
    ASSERT_TRUE(again.store);
    ExpectSame(host::SnapshotStore(*again.store), before);
}

TEST(SaveTransfer, AFileThatIsNotASoundSaveIsRefusedAndTheStoreIsUnchanged) {
    auto source = Preferences::InMemory();
    Fill(*source);
    const std::string good = host::SaveFileText(host::SnapshotStore(*source));
    // Returns the sound text with the first match replaced. If the pattern is not found, the
    // EXPECT fails, so a change of the export format cannot quietly turn a case into a test of an
    // undamaged file. ASSERT would not compile here, because the lambda returns a value.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The make function writes the import file, or leaves it out, and says is a fragment that the
    // errors of both CheckSaveFile and ImportSave must contain.
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> make;
        const char* says;
    };
    const Case cases[] = {
        {"missing", [](const std::string&) {}, "there is no file"},
        {"a folder", [](const std::string& f) { fs::create_directory(f); }, "is not a file"},
        {"empty", [](const std::string& f) { storetest::WriteBytes(f, ""); }, "damaged or cut short"},
        {"cut short",
         [&](const std::string& f) { storetest::WriteBytes(f, good.substr(0, good.size() / 2)); },
         "damaged or cut short"},
        {"last byte gone",
         [&](const std::string& f) { storetest::WriteBytes(f, good.substr(0, good.size() - 3)); },
         "damaged or cut short"},
        {"a value changed",
         [&](const std::string& f) { storetest::WriteBytes(f, replaced("123456", "923456")); },
         "checksum does not match"},
        {"an entry dropped",
         [&](const std::string& f) {
             // The comma after the entry goes too, so the text is still valid JSON and only the
             // checksum can show the loss.
             storetest::WriteBytes(f, replaced("[\"Gold_1_1\",\"i\",123456],", ""));
         },
         "checksum does not match"},
        {"no checksum",
         [&](const std::string& f) { storetest::WriteBytes(f, replaced("\"checksum\"", "\"checksun\"")); },
         "checksum are missing"},
        {"a newer format",
         [&](const std::string& f) {
             // Only the version number differs, and the message must tell the player of a newer
             // game instead of calling the file damaged.
             storetest::WriteBytes(f, replaced("\"version\": 1", "\"version\": 7"));
         },
         "newer version of the game"},
        {"foreign JSON", [](const std::string& f) { storetest::WriteBytes(f, "{\"entries\": []}"); },
         "not a MergeDig save"},
        {"binary",
         [](const std::string& f) { storetest::WriteBytes(f, std::string("\x89PNG\r\n\x1a\n\0\0", 10)); },
         "damaged or cut short"},
        {"a store file itself",
         [](const std::string& f) {
             // This makes a real SQLite file under the import name. The store closes at the end of
             // the lambda, before the import reads the file.
             auto s = Preferences::Open(f);
             s.store->SetInt("x", 1);
         },
         "damaged or cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storetest::ScratchDir dir;
        const std::string path = dir / "prefs.sqlite";
        const std::string file = dir / "import.json";
        c.make(file);
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store);
        opened.store->SetInt("gold", 7);
        ASSERT_TRUE(opened.store->Save());
        // Counts the names that contain .bak-, each true comparison adding 1.
        const auto generations = [&] {
            size_t n = 0;
            for (const auto& e : fs::directory_iterator(dir.path()))
                n += e.path().filename().string().find(".bak-") != std::string::npos;
            return n;
        };
        // Counted instead of taken as zero, because the store-file case has already opened another
        // store in this folder.
        const size_t backupsBefore = generations();
        std::string backup, error;
        EXPECT_FALSE(host::CheckSaveFile(file, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Cleared so that the next message can only come from ImportSave.
        error.clear();
        EXPECT_FALSE(host::ImportSave(*opened.store, file, backup, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(backup.empty());
        EXPECT_EQ(opened.store->Keys(), std::vector<std::string>{"gold"});
        EXPECT_EQ(opened.store->GetInt("gold"), 7);
        // A refused import must not leave changes pending either, or the next save would write
        // them to disk.
        EXPECT_FALSE(opened.store->IsDirty());
        EXPECT_EQ(generations(), backupsBefore);
    }
}

TEST(SaveTransfer, TheRunningGameImportsOnlyThroughTheHandlerTheAppSets) {
    std::string error;
    // The handler is shared by the whole process, so one left by other code has to be cleared
    // before the refusal is tested.
    host::SaveTransferHooks::SetImportHandler(nullptr);
    EXPECT_FALSE(host::SaveTransferHooks::RequestImport("x", error));
    EXPECT_NE(error.find("running"), std::string::npos);
    std::string asked;
    // The handler's result is what RequestImport returns, and the file name must reach it
    // unchanged.
    host::SaveTransferHooks::SetImportHandler([&](const std::string& file, std::string&) {
        asked = file;
        return true;
    });
    EXPECT_TRUE(host::SaveTransferHooks::RequestImport("save.json", error));
    EXPECT_EQ(asked, "save.json");
    // The handler holds a reference to asked, a local of this test. Left in place, it would dangle
    // as soon as the test returns.
    host::SaveTransferHooks::SetImportHandler(nullptr);
}

}  // namespace
