// --input-script on a whole run: a script that ends the run, and a bad line
// that stops it before it starts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "common/LogGuard.h"
#include "common/ScratchDir.h"

namespace {

using testing_support::ScratchDir;

// Writes a script into the scratch folder, runs the whole game with it and checks the exit code,
// the error text and the log. RunWithScript allows every run 600 frames, so a run that stops
// sooner was not ended by that limit.
struct ScriptRun {
    int code;
    std::string err;
};

ScriptRun RunWithScript(const ScratchDir& data, const std::string& script) {
    data.Write("script.txt", script);
    const std::string dir = data.path().string();
    const std::string file = (data / "script.txt").string();
    std::vector<std::string> args{"mergedig", "--headless",     "--frames", "600",      "--data-dir",
                                  dir,        "--input-script", file,       "--assets", MERGEDIG_ASSETS_DIR};
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int code = RunGame(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, err.str()};
}

TEST(InputScriptRun, AScriptDrivesTheRunUntilItsQuit) {
    ScratchDir data;
    // A time with a plus sign counts on from the line before; the quit has a plain time, one
    // second into the run.
    const ScriptRun r = RunWithScript(data, "0.2 tap 50% 50%\n+0.2 hold 375 600 0.3\n1 quit\n");
    EXPECT_EQ(r.code, 0) << r.err;
    std::ifstream log(data / "mergedig.log");
    std::stringstream text;
    text << log.rdbuf();
    // The log counts actions and not lines: these three lines make four.
    EXPECT_NE(text.str().find("input script " + (data / "script.txt").string() + ": 4 actions"),
              std::string::npos);
    // One second at 60 frames a second, not the 600 of --frames.
    EXPECT_NE(text.str().find("stopping after 60 frames on a quit request"), std::string::npos) << text.str();
}

TEST(InputScriptRun, ABadLineNamesFileAndLineAndExitsTwo) {
    // Named before the run, because the error is logged while the script is being read.
    testsupport::ExpectErrorLog("unknown action \"jump\"");
    ScratchDir data;
    const ScriptRun r = RunWithScript(data, "0.5 tap 1 2\n1 jump 3 4\n");
    EXPECT_EQ(r.code, 2);
    // Lines are counted from one, so the good first line is passed over and the second is named.
    EXPECT_NE(r.err.find("script.txt:2: unknown action \"jump\""), std::string::npos) << r.err;
}

}  // namespace
