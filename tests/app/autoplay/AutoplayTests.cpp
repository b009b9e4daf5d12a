// The autoplay bot: its choice of upgrade, the milestone summary of several
// runs, and a few simulated minutes of a whole headless game played by it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/ProgressReport.h"
#include "common/ScratchDir.h"
#include "host/ui/Text.h"
#include "host/ui/UITestSupport.h"

namespace {

using autoplay::Choice;
using autoplay::ItemTally;
using autoplay::Policy;
using autoplay::Upgrade;
using autoplay::UpgradeButton;

// Buttons in the order spawn, merge, income, capacity.
struct ChoiceCase {
    const char* what;
    std::array<UpgradeButton, 4> buttons;
    int32_t levelOneItems;
    // No value means that the policy is expected to buy nothing and wait.
    std::optional<Upgrade> greedy, saver;
    // Applies to greedy alone: the loop below expects the saver to decline the advertisement in
    // each row.
    bool greedyViaAd;
};

UpgradeButton Affordable(double cost) {
    return {true, true, false, cost};
}
// Differs from Affordable in the second flag only: the price is still there, but the button can't
// be pressed.
UpgradeButton Short(double cost) {
    return {true, false, false, cost};
}
UpgradeButton AdOffer(double cost) {
    return {true, true, true, cost};
}
// No price at all, unlike Short, whose price is known but out of reach.
const UpgradeButton kMax{true, false, false, std::nullopt};
const UpgradeButton kGone{};

TEST(AutoplayChoice, BuysWhatPaysBackSoonestAsItsPolicySays) {
    // Prices are weighed against what the upgrade adds. In the row with ten items, an eleventh
    // equal item adds a tenth to the earnings for 100, while ten per cent more income adds as much
    // for 20, so income wins. With one item and both at 20, the spawn doubles the earnings and
    // wins.
    const ChoiceCase cases[] = {
        {"three alike are merged first",
         {Affordable(20), Affordable(50), Affordable(20), Affordable(1000)},
         3,
         Upgrade::Merge,
         Upgrade::Merge,
         false},
        {"one item: a second one doubles the earnings",
         {Affordable(20), kMax, Affordable(20), Affordable(1000)},
         1,
         Upgrade::Spawn,
         Upgrade::Spawn,
         false},
        {"ten items: ten per cent more income is worth more than an eleventh item",
         {Affordable(100), kMax, Affordable(20), Affordable(1000)},
         10,
         Upgrade::Income,
         Upgrade::Income,
         false},
        {"the best is short of gold: greedy takes the next best, the saver waits",
         {Short(30), kMax, Affordable(50), Short(1000)},
         1,
         Upgrade::Income,
         std::nullopt,
         false},
        {"nothing affordable: greedy watches the best one's ad, the saver waits",
         {AdOffer(30), kMax, Short(50), Short(1000)},
         1,
         Upgrade::Spawn,
         std::nullopt,
         true},
        {"the spawn at its limit: room for one more item comes first",
         {kMax, kMax, Affordable(800), Affordable(1000)},
         7,
         Upgrade::Capacity,
         Upgrade::Capacity,
         false},
        {"no main window: nothing", {kGone, kGone, kGone, kGone}, 1, std::nullopt, std::nullopt, false},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTally items;
        // Overwrites the starting count, since a fresh tally already holds one item of level 1.
        items.count[1] = c.levelOneItems;
        for (Policy policy : {Policy::Greedy, Policy::Saver}) {
            SCOPED_TRACE(autoplay::PolicyName(policy));
            const std::optional<Choice> got = autoplay::ChooseUpgrade(policy, c.buttons, items, 1.0);
            const std::optional<Upgrade> expected = policy == Policy::Greedy ? c.greedy : c.saver;
            // Has to be an assertion that ends the test: past the next line both optionals are
            // dereferenced, which is valid only because they agree here and the empty case is
            // skipped.
            ASSERT_EQ(got.has_value(), expected.has_value());
            if (!got) continue;
            EXPECT_EQ(autoplay::UpgradeName(got->upgrade), autoplay::UpgradeName(*expected));
            EXPECT_EQ(got->viaAd, policy == Policy::Greedy && c.greedyViaAd);
        }
    }
}

TEST(AutoplayChoice, TheTallyFollowsMergesAndForgetsTriplesTheScreenDoesNotOffer) {
    ItemTally items;
    // Eight spawns make nine because the tally starts with the one item a new world owns.
    for (int i = 0; i < 8; ++i) items.Spawned();  // nine of level 1
    EXPECT_EQ(items.MergeLevel(), 1);
    items.Merged();
    items.Merged();
    // Each merge turns three items of the level MergeLevel names into one of the next: 9 of level
    // 1 become 6, 3 and then 0, while level 2 grows to 3.
    items.Merged();  // three of level 2
    EXPECT_EQ(items.count[1], 0);
    // With level 1 used up, the next triple is found one level higher, so the following merge
    // produces the single level-3 item.
    EXPECT_EQ(items.MergeLevel(), 2);
    items.Merged();
    EXPECT_EQ(items.count[3], 1);
    // One level-3 item is worth 12.25, a factor of 3.5 for each of the two steps above level 1.
    EXPECT_DOUBLE_EQ(items.Worth(), 3.5 * 3.5);
    items.count[1] = 5;
    items.NoMergeOffered();  // the screen knows better: no three alike
    // Five drops to two, fewer than a merge needs. The lone level-3 item is no triple either, so
    // MergeLevel returns 0, its answer for nothing to merge.
    EXPECT_EQ(items.count[1], 2);
    EXPECT_EQ(items.MergeLevel(), 0);
}

TEST(AutoplayReport, TheSummaryGivesMinMedianAndMaxOfEachMilestone) {
    std::vector<autoplay::RunOutcome> runs(3);
    // The second run lacks w1b2 on purpose, to show that a milestone some runs never reached is
    // summed up over the others.
    runs[0].milestones = {{"w1b1", 30.0}, {"w1b2", 100.0}};
    runs[1].milestones = {{"w1b1", 10.0}};
    runs[2].milestones = {{"w1b1", 20.0}, {"w1b2", 140.0}};
    const nlohmann::json stats = autoplay::MilestoneStats(runs);
    EXPECT_EQ(stats["w1b1"]["min"], 10.0);
    // The times arrive as 30, 10, 20, so the middle one is right only if they are put in order
    // first.
    EXPECT_EQ(stats["w1b1"]["median"], 20.0);
    EXPECT_EQ(stats["w1b1"]["max"], 30.0);
    EXPECT_EQ(stats["w1b1"]["reachedBy"], 3);
    // Reached by two of the three: the median of two is their mean.
    EXPECT_EQ(stats["w1b2"]["median"], 120.0);
    EXPECT_EQ(stats["w1b2"]["reachedBy"], 2);
    // Counts all runs, including the one that did not get this far, so reachedBy can be read as a
    // share of it.
    EXPECT_EQ(stats["w1b2"]["runs"], 3);
}

// A main window of plain widgets named as the game's: the bot finds them by
// name, reads them, and presses through the input queue and the event system.
class AutoplayScreen : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Needs the engine that the base SetUp creates, so it comes after that call. The widgets
        // may follow later because the bot looks for them while the steps run.
        bot = autoplay::InstallAutoplay(*engine, Policy::Greedy);
        uitest::GameObject* canvas = MakeCanvas("UI");
        main = MakeBox(canvas, "Win_MainWindow", {375, 667}, {750, 1334}, false);
        spawnCost = Upgrade(main, "btn_Add", {150, 150}, "20", true, &clicks)->GetComponent<host::ui::Text>();
        // The helper returns the cost text, so the button itself is looked up again from its box.
        spawn = autoplay::ScreenReader::ButtonOf(main->Find("btn_Add"));
        // Merge and income can't be pressed and get no click log, so whatever appears in clicks
        // came from the spawn.
        Upgrade(main, "btnMerge", {300, 150}, "Max", false, nullptr);
        Upgrade(main, "btnIncome", {450, 150}, "5K", false, nullptr);
        gauge = MakeBox(main, "lb_capacity", {40, 667}, {60, 300}, false)->AddComponent<host::ui::Text>();
        // The gauge carries a rotation tag in front of its numbers, and the bot has to read 0 of
        // 50 through it.
        gauge->SetText("<rotate=-90>0/ 50");
        MakeEventSystem();
        // A press at the limit: the spawn reads "Max" and takes no more presses.
        spawn->onClick().AddListener([this] {
            // Without this change the spawn would stay affordable at 20 and the bot could press it
            // again, so the count of one press in the test depends on it.
            spawnCost->SetText("Max");
            spawn->SetInteractable(false);
        });
    }
    // Builds one upgrade box with its button and price, and returns the object of the price text,
    // not the box. Inside this fixture the name Upgrade means this helper and hides the enum
    // autoplay::Upgrade.
    uitest::GameObject* Upgrade(uitest::GameObject* parent, const std::string& name, glm::vec2 at,
                                const std::string& cost, bool interactable, std::string* log) {
        uitest::GameObject* box = MakeBox(parent, name, at, {120, 120}, false);
        uitest::Button* b = MakeButton(box, "btnMain", {60, 60}, {120, 120}, log);
        b->SetInteractable(interactable);
        uitest::GameObject* text = MakeBox(box, "txtCost", {60, 20}, {100, 30}, false);
        text->AddComponent<host::ui::Text>()->SetText(cost);
        return text;
    }
    // Sixty steps for each second, with a fraction of a step cut off: 0.5 gives 30 steps.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Step();
    }
    autoplay::AutoplayBot* bot = nullptr;
    uitest::GameObject* main = nullptr;
    host::ui::Text* spawnCost = nullptr;
    host::ui::Text* gauge = nullptr;
    uitest::Button* spawn = nullptr;
    // Gains "btnMain;" for each click on the spawn; the name is that of the inner button, which is
    // the same in all three boxes.
    std::string clicks;
};

TEST_F(AutoplayScreen, PressesWhatItChoseHoldsTheWorldUntilTheGaugeIsFullAndWaitsOutAnAd) {
    // An advertisement covers the screen: nothing is pressed while it shows.
    uitest::GameObject* ad = MakeCanvas("AdOverlay", 100);
    MakeBox(ad, "Panel", {375, 667}, {750, 1334});
    Run(1.0);
    EXPECT_EQ(clicks, "");
    EXPECT_EQ(bot->counters().taps, 0);
    // With the cover gone the same screen becomes playable, so the presses below also prove that
    // the bot only waited and did not give up.
    host::Destroy(ad);

    // The affordable spawn is pressed once (then it reads "Max"); the dear income is left.
    Run(1.0);
    EXPECT_EQ(clicks, "btnMain;");
    // Index 0 is the spawn, following the button order spawn, merge, income, capacity.
    EXPECT_EQ(bot->counters().upgrades[0], 1);
    // The one item of a fresh tally plus the one just bought.
    EXPECT_EQ(bot->items().count[1], 2);
    // Nothing else to buy and the gauge reads 0: the world is held, off every widget.
    EXPECT_TRUE(bot->holdingWorld());
    EXPECT_TRUE(uitest::Input::GetMouseButton(0));
    // A press over a widget would go to the UI and not to the world, so the bot must have picked a
    // free spot.
    EXPECT_FALSE(uitest::EventSystem::current()->IsPointerOverGameObject());
    // A full gauge is the signal to let go; half a second is enough for the bot to notice it and
    // release the button.
    gauge->SetText("<rotate=-90>50/ 50");
    Run(0.5);
    EXPECT_FALSE(bot->holdingWorld());
    EXPECT_FALSE(uitest::Input::GetMouseButton(0));
    // One hold in the whole run: the button stayed down through the steps and was not pressed
    // anew.
    EXPECT_EQ(bot->counters().holds, 1);
}

TEST(AutoplayRun, AFewSimulatedMinutesOfPlayWriteTheReportAndThePlot) {
    testing_support::ScratchDir dir;
    const std::string report = (dir / "R").string();
    std::vector<std::string> args{"mergedig",   "--headless", "--autoplay",       "--seconds", "180",
                                  "--fixed-dt", "0.1",        "--seed",           "1",         "--report",
                                  report,       "--assets",   MERGEDIG_ASSETS_DIR};
    std::vector<const char*> argv;
    // argv points into the strings of args, so args must not change until RunGame has returned.
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    ASSERT_EQ(RunGame(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();

    std::ifstream in(dir / "R" / "report.json");
    // The last argument turns parse exceptions off: a missing or broken report gives a discarded
    // value, which the is_object check turns into a plain test failure.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["seed"], 1);
    EXPECT_EQ(j["policy"], "greedy");
    // 180 s in fixed steps of 0.1 s.
    EXPECT_EQ(j["frames"], 1800);
    // A tolerance is needed because 0.1 has no exact binary form and 1800 steps may add up to
    // slightly more or less than 180.
    EXPECT_NEAR(j["simulatedSeconds"].get<double>(), 180.0, 1e-3);
    EXPECT_GT(j["speed"].get<double>(), 0.0);
    // At least one sample for every ten simulated seconds.
    EXPECT_GE(j["samples"].size(), 18u);
    // The bot held the world and let it go: the characters dug and built.
    EXPECT_GE(j["bot"]["holds"].get<int>(), 1);
    // A new game in the report's folder, not the player's saves.
    EXPECT_TRUE(std::filesystem::exists(dir / "R" / "data" / "prefs.sqlite"));
    const std::string svg = dir.Read("R/progress.svg");
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("buildings finished"), std::string::npos);
}

TEST(AutoplayRun, SeveralRunsPlaySeedsOneToNAndSumUpTheirMilestones) {
    testing_support::ScratchDir dir;
    const std::string report = (dir / "R").string();
    // No seed is passed, so the runs number their own seeds from 1.
    std::vector<std::string> args{"mergedig",   "--headless", "--autoplay",       "--seconds", "5",
                                  "--fixed-dt", "0.1",        "--runs",           "2",         "--report",
                                  report,       "--assets",   MERGEDIG_ASSETS_DIR};
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    ASSERT_EQ(RunGame(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
    std::ifstream in(dir / "R" / "report.json");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    ASSERT_EQ(j["runs"].size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(j["runs"][i]["seed"], i + 1);
        // 5 s in steps of 0.1 s, counted for each run separately.
        EXPECT_EQ(j["runs"][i]["frames"], 50);
        // Each run keeps its own plot in run-1 and run-2, beside the shared report.
        EXPECT_TRUE(std::filesystem::exists(dir / "R" / ("run-" + std::to_string(i + 1)) / "progress.svg"));
    }
    // Five seconds may be too short to reach a milestone, so only the presence of the summary is
    // checked, not its content.
    EXPECT_TRUE(j["milestones"].is_object());
}

}  // namespace
