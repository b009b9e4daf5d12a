// The game run headless in-process with the shipped assets: the bundle's
// analytics JSON-lines files after a first start with an ad network that
// fills every request.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "common/LogGuard.h"
#include "common/ScratchDir.h"

namespace {

using testing_support::ScratchDir;

// Runs the whole game through RunGame inside the test process and reads back the JSON-lines files
// it leaves in the data folder. Game makes one run, Lines parses one file into events, Values
// narrows those to one field of one kind, and Has looks for a single value. The scratch folder is
// what the runs share: the second run starts on what the first one left there, so their order
// matters.
struct GameRun {
    int code;
    std::string err;
};

GameRun Game(const ScratchDir& data, const std::string& seconds) {
    const std::string dir = data.path().string();
    std::vector<std::string> args{"mergedig",   "--headless", "--seconds", seconds,
                                  "--fixed-dt", "0.05",       "--seed",    "7",
                                  "--data-dir", dir,          "--assets",  MERGEDIG_ASSETS_DIR};
    std::vector<const char*> argv;
    // The pointers lead into the strings of args, so args must stay unchanged until RunGame
    // returns.
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int code = RunGame(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, err.str()};
}

std::vector<nlohmann::json> Lines(const ScratchDir& data, const char* file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(data / file);
    // A line that is not JSON makes parse throw, which fails the test; a file that cannot be
    // opened gives an empty list.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

std::vector<std::string> Values(const std::vector<nlohmann::json>& events, const char* kind,
                                const char* field) {
    std::vector<std::string> out;
    // An event that lacks the field adds an empty string, so the result has one entry per event of
    // the kind.
    for (const auto& e : events)
        if (e.value("kind", "") == kind) out.push_back(e.value(field, ""));
    return out;
}

bool Has(const std::vector<std::string>& v, const std::string& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

TEST(BundleRun, AFirstStartWritesTheCatalogueEventsAndTheAdFunnel) {
    ScratchDir data;
    // Written before the first start, so the settings are in place whenever the run reads them.
    data.Write("services.json", R"({"adFillRate": 1, "consentStatus": "notRequired"})");
    const GameRun first = Game(data, "10");
    ASSERT_EQ(first.code, 0) << first.err;

    const auto design = Values(Lines(data, "game-analytics.jsonl"), "design", "id");
    for (const char* id :
         {"FactoryUnlock:0000", "minutes_thousand:0", "minutes:0",
          "ad_aa_Total_Event:ad_Total_Interstitial_Request", "ad_aa_Total_Event:ad_Total_Interstitial_Loaded",
          "ad_aa_Total_Event:ad_Total_Reward_Request", "ad_aa_Total_Event:ad_Total_Reward_Loaded"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Has(design, id));
    }
    const auto attribution = Lines(data, "attribution.jsonl");
    EXPECT_TRUE(Has(Values(attribution, "initialize", "kind"), "initialize"));
    EXPECT_TRUE(Has(Values(attribution, "event", "name"), "level_Total_Count"));
    const auto social = Lines(data, "social-app-events.jsonl");
    EXPECT_TRUE(Has(Values(social, "activateApp", "kind"), "activateApp"));

    // The next start is not a first start any more.
    const GameRun second = Game(data, "1");
    ASSERT_EQ(second.code, 0) << second.err;
    // The file holds the events of both runs. A count of exactly 1 shows that the first run's
    // event is still there and that the second run added no other.
    const auto again = Values(Lines(data, "game-analytics.jsonl"), "design", "id");
    EXPECT_EQ(std::count(again.begin(), again.end(), "minutes_thousand:0"), 1);
    EXPECT_EQ(std::count(again.begin(), again.end(), "FactoryUnlock:0000"), 1);
}

}  // namespace
