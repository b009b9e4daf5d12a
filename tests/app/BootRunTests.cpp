// A first start of the shipped game, headless: the procedure chain's log
// lines come in order and nothing is logged as an error.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "common/ScratchDir.h"

namespace {

using testing_support::ScratchDir;

TEST(BootRun, AFirstStartBootsThroughTheProceduresWithoutAnError) {
    ScratchDir data;
    const std::string dir = data.path().string();
    std::vector<std::string> args{"mergedig", "--headless", "--frames", "300",      "--seed",
                                  "11",       "--data-dir", dir,        "--assets", MERGEDIG_ASSETS_DIR};
    // The pointers lead into the strings of args, so args must stay alive and unchanged until
    // RunGame returns.
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    ASSERT_EQ(RunGame(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
    // The match is case-sensitive and covers all of the error stream, so a lower-case "error"
    // inside a longer word fails the test too.
    EXPECT_EQ(err.str().find("error"), std::string::npos) << err.str();

    std::ifstream in(data / "mergedig.log");
    std::stringstream log;
    log << in.rdbuf();
    const std::string text = log.str();
    size_t at = 0;
    // The leading "] " makes each text count only directly after a closing bracket and a space,
    // not in the middle of a message.
    for (const char* line : {"] ProcedureLaunch star", "] ProcedureSplash loading",
                             "] ProcedurePreload loading", "] load end"}) {
        SCOPED_TRACE(line);
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << text;
        // The next search starts here, so a line logged earlier than its predecessor is not found,
        // while other lines may stand between.
        at = found;
    }
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
}

}  // namespace
