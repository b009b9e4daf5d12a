// A few minutes of play with the keyboard alone: Space held and let go, the
// upgrade keys 1-4, Esc with nothing open asks to quit, Esc again closes the
// question, and asked once more, Tab then Enter answer it. The run must go
// on without an error until that answer ends it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "common/LogGuard.h"
#include "common/ScratchDir.h"
#include "host/store/Preferences.h"

namespace {

using testing_support::ScratchDir;

TEST(KeyboardPlay, AFewMinutesWithTheKeyboardAloneEndOnTheQuitQuestion) {
    ScratchDir data;
    std::string script = "# the first start: the world is shown after about a second\n";
    // Three minutes of rounds: dig, let go to build, buy with the number keys. The spawn key (1)
    // only in the first rounds: its tenth level opens the rating prompt, which would take the Esc
    // meant for the quit question below.
    for (int round = 0; round < 9; ++round) {
        script += (round == 0 ? "3" : "+1") + std::string(" keydown Space\n");
        script += "+12 keyup Space\n";
        script += round < 6 ? "+6 key 1\n" : "+6 key 2\n";
        script += "+0.5 key 2\n+0.5 key 3\n+0.5 key 4\n+0.5 key 3\n";
    }
    // Esc with nothing open asks to quit; Esc closes the question; asked again, Tab and Enter confirm.
    script += "+1 key Escape\n+1 key Escape\n+1 key Escape\n+1 key Tab\n+0.5 key Return\n";
    data.Write("keys.txt", script);
    const std::string dir = data.path().string();
    std::vector<std::string> args{"mergedig",       "--headless",
                                  "--seconds",      "400",
                                  "--seed",         "21",
                                  "--data-dir",     dir,
                                  "--assets",       MERGEDIG_ASSETS_DIR,
                                  "--input-script", (data / "keys.txt").string()};
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    ASSERT_EQ(RunGame(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
    const std::string log = data.Read("mergedig.log");
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    // The confirmed question ended the run, long before --seconds.
    EXPECT_NE(log.find("on a quit request"), std::string::npos) << log;

    auto opened = host::Preferences::Open((data / "prefs.sqlite").string());
    ASSERT_TRUE(opened.store);
    // A few minutes were played before the question was answered.
    EXPECT_GT(opened.store->GetFloat("gamePlayTime", 0.0f), 180.0f);
}

}  // namespace
