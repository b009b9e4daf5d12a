/*
 * Checks the path of a log call from Log, which formats the text, to the current helper, which
 * decides what happens to it. The default helper writes to the host log and throws on Fatal, while
 * a replacement helper just gets the record.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/core/GameFrameException.h"
#include "framework/core/GameFrameLog.h"
#include "host/core/Log.h"

using namespace GameFrame;

TEST(GameFrameLog, TheDefaultHelperWritesEachLevelToTheHostLog) {
    host::ScopedLogCapture log;
    Log::Debug("step {0}", 3);
    Log::Info("Init {0}", "DataBuff");
    Log::Warning("typeName:{0} not find in UIFormConfigInfo", "Win_X");
    // Without arguments the text is passed on as it stands, so braces in it need no doubling.
    Log::Error("plain {braces} stay");
    EXPECT_TRUE(log->Contains(host::LogLevel::Debug, "<color=#888888>step 3</color>"));
    EXPECT_TRUE(log->Contains(host::LogLevel::Info, "Init DataBuff"));
    EXPECT_TRUE(log->Contains(host::LogLevel::Warning, "typeName:Win_X not find in UIFormConfigInfo"));
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "plain {braces} stay"));
    // Fatal writes its message at the host's Error level and then throws it, so both effects are
    // checked.
    try {
        Log::Fatal("ui manager is invalid.");
        ADD_FAILURE() << "Fatal returned";
    } catch (const GameFrameException& e) {
        EXPECT_STREQ(e.what(), "ui manager is invalid.");
    }
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "ui manager is invalid."));
}

TEST(GameFrameLog, AnotherHelperReceivesTheRecordsInstead) {
    struct Keep : ILogHelper {
        std::vector<std::pair<GameFrameLogLevel, std::string>> got;
        void Log(GameFrameLogLevel level, std::string_view message) override {
            got.emplace_back(level, message);
        }
    } keep;
    host::ScopedLogCapture log;
    Log::SetLogHelper(&keep);
    Log::Fatal("not thrown by this helper: {0}", 1);
    // The helper is global and keep lives on this stack frame, so the default must be restored
    // before the test ends.
    Log::SetLogHelper(&Log::Default());
    ASSERT_EQ(keep.got.size(), 1u);
    EXPECT_EQ(keep.got[0].first, GameFrameLogLevel::Fatal);
    EXPECT_EQ(keep.got[0].second, "not thrown by this helper: 1");
    EXPECT_TRUE(log->Records().empty());
}
