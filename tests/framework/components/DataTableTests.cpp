/*
 * Checks how configuration tables are created, searched and loaded from JSON files. Each asset
 * names a registered table type and lists its rows; loading turns them into a table that is then
 * looked up by row type and, optionally, by name. The fixture gives every test a fresh temporary
 * folder, the tests write assets into it, and results are read back through the component and the
 * captured log. Bad content is expected to end up as log messages, while misuse of table creation
 * raises exceptions.
 */
#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "framework/FrameworkFixture.h"
#include "framework/components/DataTableComponent.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/GameFrameException.h"

using namespace GameFrame;

namespace tabletest {
enum class Prize { None = 0, Gold = 1, Gem = 2 };
// The names let a JSON row give the enum as text; the loading test below shows that the plain
// number is accepted too.
GAMEFRAME_ENUM_NAMES(Prize, None, Gold, Gem)

struct RewardRowInfo : IDataRow {
    int32_t ID = 0;
    Prize Kind = Prize::None;
    double Amount = 0;
    std::vector<int32_t> Levels;
    bool Repeat = false;
    int32_t Id() const override { return ID; }
};
struct RewardRow : BaseConfigurationTable<RewardRowInfo> {};
// Shares its row type with RewardRow, so assets of both types compete for the same table.
struct SecondRewardRow : BaseConfigurationTable<RewardRowInfo> {};
}  // namespace tabletest
using namespace tabletest;

// The first name is what an asset puts in "type"; the second names the row type and turns up in
// messages about the table. Each TableField ties a JSON key to the member it fills.
GAMEFRAME_REGISTER_TABLE(RewardRow, "Test.RewardRow", "Test.RewardRowInfo",
                         TableField("ID", &RewardRowInfo::ID), TableField("Kind", &RewardRowInfo::Kind),
                         TableField("Amount", &RewardRowInfo::Amount),
                         TableField("Levels", &RewardRowInfo::Levels),
                         TableField("Repeat", &RewardRowInfo::Repeat));
GAMEFRAME_REGISTER_TABLE(SecondRewardRow, "Test.SecondRewardRow", "Test.RewardRowInfo",
                         TableField("ID", &RewardRowInfo::ID), TableField("Kind", &RewardRowInfo::Kind),
                         TableField("Amount", &RewardRowInfo::Amount),
                         TableField("Levels", &RewardRowInfo::Levels),
                         TableField("Repeat", &RewardRowInfo::Repeat));

namespace {
namespace fs = std::filesystem;

class DataTableTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        tables = Add<DataTableComponent>("DataTable");
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // string, and tmpl holds the real folder name afterwards.
        std::string tmpl = (fs::temp_directory_path() / "mergedig-tables-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
    }
    void TearDown() override {
        FrameworkFixture::TearDown();
        fs::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load starts.
    void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }
    // The rows go in as raw text, separated by commas, which lets a test pass wrong or deeply
    // nested content as well.
    static std::string Rows(const std::string& type, const std::string& rows) {
        return "{\"type\": \"" + type + "\", \"tableList\": [" + rows + "]}";
    }
    DataTableComponent* tables = nullptr;
    fs::path folder;
};
}  // namespace

TEST_F(DataTableTest, CyclicLookupsFoldIdsPastTheEndBackIntoTheTable) {
    auto* t = tables->CreateDataTable<UIFormConfigInfo>();
    auto form = [](int32_t id, std::string name) {
        UIFormConfigInfo r;
        r.ID = id;
        r.FormName = std::move(name);
        return r;
    };
    for (int32_t id = 1; id <= 7; ++id) t->AddDataRow(form(id, "Form" + std::to_string(id)));
    // With ids 1 to 7 the expected results fit (id - 1) % 7 + 1: 9 gives 2, 15 gives 1, and 14
    // gives 7, where a plain remainder would give 0.
    const std::pair<int32_t, int32_t> cases[] = {{9, 2}, {7, 7}, {14, 7}, {15, 1}, {1, 1}};
    for (auto [asked, found] : cases) {
        SCOPED_TRACE(asked);
        const UIFormConfigInfo* row = tables->GetDataTableRowCanCyclic<UIFormConfigInfo>(asked);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->ID, found);
    }
    // The ordinary lookup does not fold, so the same id 9 finds nothing.
    EXPECT_EQ(tables->GetDataTableRow<UIFormConfigInfo>(9), nullptr);
    EXPECT_EQ(t->GetDataRow([](const UIFormConfigInfo& r) { return r.FormName == "Form4"; })->ID, 4);
    EXPECT_EQ(t->GetDataRows([](const UIFormConfigInfo& r) { return r.ID % 2 == 0; }).size(), 3u);
    try {
        t->AddDataRow(form(3, "again"));
        ADD_FAILURE();
    } catch (const GameFrameException& e) {
        EXPECT_STREQ(e.what(), "Already exist '3' in data table 'GameFrame.UIFormConfigInfo'.");
    }
    tables->CreateDataTable<SpriteConfigInfo>();
    EXPECT_EQ(tables->GetDataTableRowCanCyclic<SpriteConfigInfo>(5),
              nullptr);  // empty table: nothing to fold into
}

// A missing table is an ordinary answer here, null or false, and raises no exception.
TEST_F(DataTableTest, LookupsOnATableNeverLoadedFindNothing) {
    EXPECT_EQ(tables->GetDataTable<SoundConfigInfo>(), nullptr);
    EXPECT_EQ(tables->GetDataTableRow<SoundConfigInfo>(1), nullptr);
    EXPECT_EQ(tables->GetDataTableRowCanCyclic<SoundConfigInfo>(3), nullptr);
    EXPECT_FALSE(tables->HasDataTable<SoundConfigInfo>());
}

TEST_F(DataTableTest, CreatingTablesWronglyRaisesTheFixedMessages) {
    // Returns the message of the exception, or a fixed text when none came, so a call that wrongly
    // succeeds shows up as a plain mismatch in the comparison.
    auto messageOf = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const GameFrameException& e) {
            return e.what();
        }
        return "(no exception)";
    };
    EXPECT_EQ(messageOf([&] { tables->CreateDataTable(nullptr); }), "Data row type is invalid.");
    // This type is known to the type registry but is not a data row, so it fails a later check
    // than the null type above and is named in the message.
    EXPECT_EQ(messageOf([&] { tables->CreateDataTable(Type::Find("GameFrame.EventManager")); }),
              "Data row type 'GameFrame.EventManager' is invalid.");
    // A table is identified by its row type together with its name, so "extra" and the unnamed
    // table of the same row type are separate.
    tables->CreateDataTable<LanguageConfigInfo>("extra");
    EXPECT_EQ(messageOf([&] { tables->CreateDataTable<LanguageConfigInfo>("extra"); }),
              "Already exist data table 'GameFrame.LanguageConfigInfo.extra'.");
    EXPECT_TRUE(tables->HasDataTable<LanguageConfigInfo>("extra"));
    EXPECT_FALSE(tables->HasDataTable<LanguageConfigInfo>());
    EXPECT_TRUE(tables->DestroyDataTable<LanguageConfigInfo>("extra"));
}

TEST_F(DataTableTest, AllAssetsOfTheFolderLoadInFileNameOrderWithRowsInFileOrder) {
    // Written before a_Forms.json, and with ID 3 ahead of ID 1, so neither creation order nor
    // sorting by ID could produce the order expected below.
    Write("b_Reward.json",
          Rows("Test.RewardRow", R"({"ID": 3, "Kind": "Gem", "Amount": 2.5, "Levels": [1, 2], "Repeat": true},
                                                 {"ID": 1, "Kind": 1, "Amount": 10, "Levels": [], "Repeat": false})"));
    Write("a_Forms.json", Rows("GameFrame.UIFormConfig",
                               R"({"ID": 1, "FormName": "Win_MainWindow", "PrefabPath": "UI/Main.json"})"));
    Write("notes.txt", "not a table");
    // The text file is passed over, so two of the three files count.
    EXPECT_EQ(tables->LoadAllDataTables(folder), 2);
    auto records = log->Records();
    std::vector<std::string> infos;
    // rfind with position 0 tests for a prefix, which keeps other info messages out of the
    // comparison.
    for (auto& r : records)
        if (r.level == host::LogLevel::Info && r.message.rfind("load ", 0) == 0) infos.push_back(r.message);
    EXPECT_EQ(infos, (std::vector<std::string>{"load tableCount:2", "load a_Forms success",
                                               "load b_Reward success"}));
    auto rows = tables->GetDataTable<RewardRowInfo>()->GetAllDataRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->ID, 3);
    EXPECT_EQ(rows[0]->Kind, Prize::Gem);
    EXPECT_EQ(rows[0]->Amount, 2.5);
    EXPECT_EQ(rows[0]->Levels, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(rows[0]->Repeat);
    // This row gave Kind as the number 1.
    EXPECT_EQ(rows[1]->Kind, Prize::Gold);
    EXPECT_EQ(tables->GetDataTableRow<UIFormConfigInfo>(1)->FormName, "Win_MainWindow");
}

TEST_F(DataTableTest, BadContentIsReportedWithFileRowAndFieldAndTheRestLoads) {
    testsupport::ExpectErrorLog("row left out");
    testsupport::ExpectErrorLog("malformed JSON");
    testsupport::ExpectErrorLog("unknown table asset type");
    testsupport::ExpectErrorLog("is out of range; the value is left out");
    struct Case {
        const char* file;
        std::string text;
        // Empty means that a "malformed JSON" error for the file is enough, whatever detail
        // follows it.
        std::string message;  // an error logged with this text
        // Zero differs from -1: when every row is left out, the table still exists and is empty.
        int rowsLoaded;       // rows of the table afterwards, -1 for no table
    };
    // Joining an empty name leaves a trailing separator, so f + file name is the full path as the
    // log prints it.
    const std::string f = (folder / "").string();
    // Messages count rows from 1, but list elements and JSON paths from 0: the "x" in [1, "x"] is
    // element 1, and the first row's Amount is /tableList/0/Amount. In the overflow case the
    // number is dropped first, which leaves that row without its required Amount, so one of the
    // two rows remains.
    const Case cases[] = {
        {"wrongtype.json",
         Rows("Test.RewardRow", R"({"ID": 1, "Kind": "Gold", "Amount": "ten", "Levels": [], "Repeat": false},
                                                   {"ID": 2, "Kind": "Gold", "Amount": 1, "Levels": [], "Repeat": false})"),
         f + "wrongtype.json: row 1: field 'Amount': expected a number; row left out", 1},
        {"badlist.json",
         Rows("Test.RewardRow",
              R"({"ID": 1, "Kind": "Gold", "Amount": 1, "Levels": [1, "x"], "Repeat": false})"),
         f + "badlist.json: row 1: field 'Levels': element 1: expected a whole number; row left out", 0},
        {"badenum.json",
         Rows("Test.RewardRow",
              R"({"ID": 1, "Kind": "Diamond", "Amount": 1, "Levels": [], "Repeat": false})"),
         f + "badenum.json: row 1: field 'Kind': 'Diamond' is not a member of tabletest.Prize; row left out",
         0},
        {"missing.json",
         Rows("Test.RewardRow", R"({"ID": 1, "Kind": "Gold", "Levels": [], "Repeat": false})"),
         f + "missing.json: row 1: field 'Amount': missing; row left out", 0},
        {"dupe.json",
         Rows("Test.RewardRow", R"({"ID": 4, "Kind": "Gold", "Amount": 1, "Levels": [], "Repeat": false},
                                              {"ID": 4, "Kind": "Gem", "Amount": 2, "Levels": [], "Repeat": false})"),
         f + "dupe.json: row 2: field 'ID': id 4 is already used by row 1; row left out", 1},
        // A number beyond a double used to escape as an exception and stop every table loading.
        {"overflow.json",
         Rows("Test.RewardRow", R"({"ID": 1, "Kind": "Gold", "Amount": 1e999, "Levels": [], "Repeat": false},
                                                  {"ID": 2, "Kind": "Gold", "Amount": 1, "Levels": [], "Repeat": false})"),
         f + "overflow.json: /tableList/0/Amount: the number 1e999 is out of range; the value is left out",
         1},
        {"deep.json", Rows("Test.RewardRow", std::string(100000, '[') + std::string(100000, ']')), "", -1},
        {"broken.json", "{\"type\": \"Test.RewardRow\", \"tableList\": [", "", -1},
        {"stranger.json", Rows("Test.NoSuchTable", ""),
         f + "stranger.json: unknown table asset type 'Test.NoSuchTable'", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log->Clear();
        // Loading takes the whole folder, so the file of the previous case has to go first.
        fs::remove_all(folder);
        fs::create_directory(folder);
        Write(c.file, c.text);
        tables->LoadAllDataTables(folder);
        bool found = false;
        for (auto& r : log->Records())
            if (r.level == host::LogLevel::Error &&
                (c.message.empty() ? r.message.rfind(f + c.file + ": malformed JSON: ", 0) == 0
                                   : r.message == c.message))
                found = true;
        EXPECT_TRUE(found);
        auto* table = tables->GetDataTable<RewardRowInfo>();
        if (c.rowsLoaded < 0) {
            EXPECT_EQ(table, nullptr);
        } else {
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->Count(), c.rowsLoaded);
        }
        // Without this the next RewardRow asset would be refused because its table already exists.
        // After a case that made no table there is nothing to destroy, and the result is ignored.
        tables->DestroyDataTable<RewardRowInfo>();
    }
    // A missing file, a missing folder and a null table are each reported in the log, and the
    // calls return normally.
    log->Clear();
    tables->LoadDataTables({folder / "gone.json"});
    EXPECT_TRUE(log->Contains(host::LogLevel::Error,
                              (folder / "gone.json").string() + ": table asset file not found"));
    tables->LoadAllDataTables(folder / "nowhere");
    EXPECT_TRUE(log->Contains(host::LogLevel::Error,
                              (folder / "nowhere").string() + ": configuration folder not found"));
    tables->LoadDataTable(nullptr);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "Data table name is invalid."));
}

TEST_F(DataTableTest, ASecondAssetOfTheSameRowTypeFailsAndTheFirstStays) {
    const std::string row = R"({"ID": 1, "Kind": "Gold", "Amount": 1, "Levels": [], "Repeat": false})";
    Write("1.json", Rows("Test.RewardRow", row));
    // Position 7 of the row text is the digit of its ID, so the second row is a copy with ID 2.
    // The ids are therefore unique within the file, and the refusal can come only from the table
    // that 1.json made. Two rows here against one there also show which table stayed.
    Write("2.json", Rows("Test.SecondRewardRow", row + "," + row.substr(0, 7) + "2" + row.substr(8)));
    tables->LoadAllDataTables(folder);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, (folder / "2.json").string() +
                                                         ": Already exist data table 'Test.RewardRowInfo'."));
    EXPECT_EQ(tables->GetDataTable<RewardRowInfo>()->Count(), 1);
}
