// Every text key the game uses has an English and a Simplified Chinese row
// in the term table, and no English text is empty. Keys come from three
// places: the labels of layouts, prefabs and scenes (LocalizeText and
// LocalizeTMPText "dictionaryKey"), literal keys in the code's lookups
// (GetString("...") and Localize("...")), and the keys the code builds
// (the hint's two texts). A failure names the key and the file that uses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui/forms/Win_FlashTxtWindow.h"

namespace {

namespace fs = std::filesystem;

// Compares two maps built independently: the table's rows as term, then language code, then text,
// and the used keys as key, then files. LoadTerms makes the first; LayoutKeys and CodeKeys make
// the second, one by walking parsed JSON and the other by matching source text. ExpectRows joins
// them and reports each missing row. The tests share no loaded state: each one reads the table
// again from disk.
const fs::path kAssets = MERGEDIG_ASSETS_DIR;
const fs::path kSource = fs::path(MERGEDIG_SOURCE_DIR) / "src";
constexpr const char* kTable = "Config/LocalizationTermConfig.json";

// A file that cannot be opened gives an empty string, not an error. For the table this still
// surfaces, because an empty string is not valid JSON and LoadTerms records a problem.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Relative(const fs::path& path, const fs::path& base) {
    return fs::relative(path, base).generic_string();
}

// Faults found while loading are kept as data instead of being raised at once, so all three tests
// can call LoadTerms while only the row test reports them.
struct Terms {
    // term -> language code -> text
    std::map<std::string, std::map<std::string, std::string>> texts;
    std::vector<std::string> problems;
};

Terms LoadTerms() {
    Terms terms;
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested on the next
    // line, and the test fails with a message instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(ReadFile(kAssets / kTable), nullptr, false);
    if (doc.is_discarded() || !doc.contains("tableList")) {
        terms.problems.push_back(std::string(kTable) + ": cannot be read");
        return terms;
    }
    for (const auto& row : doc["tableList"]) {
        const std::string term = row.value("Term", "");
        const std::string code = row.value("LanguageCode", "");
        const std::string text = row.value("Text", "");
        const int id = row.value("ID", 0);
        // The pair of term and code must be unique. The first en-US row of a term is stored and so
        // is its zh-CN row; a second en-US row makes emplace return false, leaves the first text
        // in place and is recorded.
        if (!terms.texts[term].emplace(code, text).second)
            terms.problems.push_back(std::string(kTable) + ": row " + std::to_string(id) + ": term '" + term +
                                     "' (" + code + ") appears twice");
        // Only English is held to a non-empty text; for Chinese, ExpectRows asks just that the row
        // exists.
        if (code == "en-US" && text.empty())
            terms.problems.push_back(std::string(kTable) + ": row " + std::to_string(id) + ": term '" + term +
                                     "' has an empty English text");
    }
    return terms;
}

// key -> the files that use it
using Uses = std::map<std::string, std::set<std::string>>;

// Visits the whole tree depth first, since a label can sit at any depth. It goes on into the
// values of a matching object too, and file is passed down unchanged so that each key is credited
// to its document.
void CollectLabelKeys(const nlohmann::json& node, const std::string& file, Uses& uses) {
    if (node.is_object()) {
        const auto type = node.find("type");
        const auto key = node.find("dictionaryKey");
        if (type != node.end() && key != node.end() && key->is_string() &&
            (*type == "GameFrame.LocalizeText" || *type == "GameFrame.LocalizeTMPText")) {
            std::string k = key->get<std::string>();
            // LocalizeText trims its key and skips an empty one.
            const auto first = k.find_first_not_of(" \t\r\n");
            // For " Play\n" first is 1 and the last non-blank is 4, so the length is 4 - 1 + 1 = 4
            // and k is "Play". A blank key gives npos, which must be caught first because substr
            // would throw on it.
            k = first == std::string::npos ? "" : k.substr(first, k.find_last_not_of(" \t\r\n") - first + 1);
            if (!k.empty()) uses[k].insert(file);
        }
        for (const auto& [name, value] : node.items()) CollectLabelKeys(value, file, uses);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectLabelKeys(value, file, uses);
    }
}

Uses LayoutKeys() {
    Uses uses;
    for (const char* folder : {"UI", "Prefabs", "Scenes"}) {
        // The directory iterator throws on a folder that does not exist, so an absent one is
        // passed over here.
        if (!fs::exists(kAssets / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder)) {
            if (entry.path().extension() != ".json") continue;
            // The last argument lets these files contain comments, which the term table's parse
            // does not allow.
            nlohmann::json doc = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false, true);
            if (!doc.is_discarded()) CollectLabelKeys(doc, Relative(entry.path(), kAssets), uses);
        }
    }
    return uses;
}

// The pattern captures the text between the quotes. It needs at least one character and no
// backslash, so an empty or escaped literal is not collected, nor is a key passed as a variable;
// constants must therefore be added by hand below.
Uses CodeKeys() {
    Uses uses;
    // A lookup with a literal key: GetString("key"...) or Localize("key"...).
    static const std::regex call(R"re(\b(?:GetString|Localize)\(\s*"([^"\\]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadFile(entry.path());
        if (text.find("GetString(\"") == std::string::npos && text.find("Localize(\"") == std::string::npos)
            continue;
        // The regex iterator points into text, so text has to stay a named local that outlives the
        // loop. Group 1 is the key without its quotes.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator();
             ++it)
            uses[(*it)[1]].insert("src/" + Relative(entry.path(), kSource));
    }
    // Keys the code builds or keeps in constants.
    for (const char* key : {Win_FlashTxtWindow::PressTipKey, Win_FlashTxtWindow::LossenTipKey})
        uses[key].insert("src/game/ui/forms/Win_FlashTxtWindow.h");
    return uses;
}

void ExpectRows(const Uses& uses, const Terms& terms) {
    for (const auto& [key, files] : uses) {
        std::string where;
        for (const std::string& f : files) where += (where.empty() ? "" : ", ") + f;
        const auto it = terms.texts.find(key);
        for (const char* code : {"en-US", "zh-CN"}) {
            // The end test must come first, as it guards the dereference. A term absent from the
            // table fails once for each language.
            const bool has = it != terms.texts.end() && it->second.count(code) > 0;
            EXPECT_TRUE(has) << "text key '" << key << "' used by " << where << " has no " << code
                             << " row in " << kTable;
        }
    }
}

TEST(LocalizationKeys, EveryRowHasAnEnglishTextAndNoTermRepeats) {
    const Terms terms = LoadTerms();
    for (const std::string& p : terms.problems) ADD_FAILURE() << p;
    EXPECT_FALSE(terms.texts.empty());
}

TEST(LocalizationKeys, EveryKeyOfALayoutHasEnglishAndChineseRows) {
    const Uses uses = LayoutKeys();
    EXPECT_FALSE(uses.empty()) << "no layout uses a text key: the scan found nothing";
    ExpectRows(uses, LoadTerms());
}

TEST(LocalizationKeys, EveryKeyOfTheCodeHasEnglishAndChineseRows) {
    const Uses uses = CodeKeys();
    // Stops here if this known key was not collected, so that a broken scan cannot pass by
    // checking too little.
    ASSERT_TRUE(uses.count("PressTip"));
    ExpectRows(uses, LoadTerms());
}

}  // namespace
