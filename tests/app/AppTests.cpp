// The mergedig program run in-process: flags, boot, the headless loop, signals and failures.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "common/LogGuard.h"
#include "common/ScratchDir.h"
#include "framework/components/GameEntry.h"
#include "framework/components/services/ResolutionComponent.h"
#include "host/assets/ComponentRegistry.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Engine.h"
#include "host/core/Random.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/render/RenderHost.h"
#include "host/store/FolderLock.h"
#include "host/store/Preferences.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;

// Writes the frame number to the store every frame; at frame `at` it raises
// `signal` (when not 0), throws a non-standard exception (when `crash`),
// asks the engine to quit (when `quit`) or restarts the game (when `restart`).
// Every Awake counts one in "loads".
class AppTestProbe : public host::Behaviour {
public:
    // The names a scene file uses for the members below; SceneWithProbe writes them into the
    // component's JSON, which is how each test picks its action and frame.
    static const host::FieldTable& Fields() {
        static const host::FieldTable table{
            host::Field("at", &AppTestProbe::at),           host::Field("signal", &AppTestProbe::signal),
            host::Field("crash", &AppTestProbe::crash),     host::Field("quit", &AppTestProbe::quit),
            host::Field("restart", &AppTestProbe::restart),
        };
        return table;
    }
    // With the default no frame matches, so a plain probe only records frames.
    int32_t at = -1;
    int32_t signal = 0;
    bool crash = false;
    bool quit = false;
    bool restart = false;

protected:
    void Awake() override {
        // Adds to what the store already holds, so a scene loaded twice in one run shows as 2.
        if (auto* store = host::Preferences::Current()) store->SetInt("loads", store->GetInt("loads", 0) + 1);
    }
    void Update() override {
        const auto frame = static_cast<int32_t>(host::Time::FrameCount());
        // Stored before the action below, so the frame that quits, signals or throws is itself on
        // record. The tests read this value back to learn at which frame the run ended.
        if (auto* store = host::Preferences::Current()) store->SetInt("frames", frame);
        if (frame != at) return;
        // raise() returns only after the handler has run, so the rest of this Update still takes
        // place and the loop learns of the signal afterwards.
        if (signal) std::raise(signal);
        if (quit) host::Engine::Current()->RequestQuit();
        if (restart) GameFrame::GameEntry::Shutdown(GameFrame::ShutdownType::Restart);
        // An int is not a std::exception, so only a catch-all handler can stop it from ending the
        // process.
        if (crash) throw 42;
    }
};
MERGEDIG_REGISTER_COMPONENT(AppTestProbe, "AppTestProbe");

// The argument is a piece of raw JSON without a leading comma, for example "at": 12, "quit": true.
// The comma is added here, and left out when there are no fields, since a trailing one would break
// the object.
std::string SceneWithProbe(const std::string& fields) {
    return R"({"name": "Main", "objects": [{"name": "Probe", "components": [{"type": "AppTestProbe")" +
           (fields.empty() ? std::string() : ", " + fields) + "}]}]}";
}

struct Result {
    int code;
    std::string out, err;
};

// Runs the game inside the test process with its terminal output captured in strings. Global state
// therefore outlives the run, which some tests use to look at the seed, the signal handlers or the
// screen afterwards.
Result RunMergedig(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"mergedig"};
    // The pointers refer to the strings in args, which must stay alive and unchanged until RunGame
    // returns.
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    int code = RunGame(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class AppRunTest : public ::testing::Test {
protected:
    ScratchDir assets, data;
    // Every test starts with a scene whose probe only records; a test that needs an action
    // overwrites the file before it calls Game().
    void SetUp() override { assets.Write("Scenes/Main.json", SceneWithProbe("")); }

    Result Game(std::vector<std::string> args) {
        // Points the run at the scratch folders, so no test reads the shipped assets or touches a
        // player's saves. Tests about these two flags call RunMergedig directly instead.
        args.insert(args.end(), {"--assets", assets.path().string(), "--data-dir", data.path().string()});
        return RunMergedig(args);
    }
    // The value the store file holds after the run.
    int32_t StoredFrames() {
        // Opens the same file a second time, once the run is over, so the value has really gone
        // through the disk. -1 stands for a store that did not open or holds no "frames".
        auto opened = host::Preferences::Open((data / "prefs.sqlite").string());
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(opened.store) << opened.error;
        return opened.store ? opened.store->GetInt("frames", -1) : -1;
    }
};

TEST(AppArgs, HelpVersionAndBadFlags) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* out;  // part of stdout
        const char* err;  // part of stderr
    };
    // Exit code 0 is for requests that are answered and done, 2 for a command line that cannot be
    // used. In all of them the game must not start.
    const Case table[] = {
        {{"--help"}, 0, "--headless", ""},
        {{"-h"}, 0, "--data-dir D", ""},
        {{"--version"}, 0, "mergedig " MERGEDIG_VERSION "\n", ""},
        {{"--bogus"}, 2, "", "--bogus"},
        {{"stray"}, 2, "", "Usage:"},
        {{"--frames", "-1"}, 2, "", "--frames"},
        {{"--frames", "many"}, 2, "", "--frames"},
        {{"--seconds", "-2"}, 2, "", "--seconds"},
        {{"--fixed-dt", "0"}, 2, "", "at most 1/3 s"},
        {{"--fixed-dt", "0.5"}, 2, "", "at most 1/3 s"},
        {{"--seed", "abc"}, 2, "", "--seed"},
        {{"--windowed", "450"}, 2, "", "--windowed: expected WIDTHxHEIGHT such as 450x800"},
        {{"--speed", "0"}, 2, "", "--speed"},
        // Values that used to hang the loop, overflow a counter or print a 309-digit range.
        {{"--seconds", "nan"}, 2, "", "--seconds"},
        {{"--seconds", "inf"}, 2, "", "--seconds"},
        {{"--seconds", "1e308"}, 2, "", "--seconds"},
        {{"--fixed-dt", "1e-300"}, 2, "", "at least 1/10000 s"},
        {{"--fixed-dt", "nan"}, 2, "", "--fixed-dt"},
        {{"--speed", "nan"}, 2, "", "--speed"},
        {{"--speed", "1e300"}, 2, "", "--speed"},
        {{"--frames", "99999999999999999999"}, 2, "", "--frames"},
        {{"--frames", "9223372036854775807"}, 2, "", "--frames"},
        {{"--at-frame", "1e9"}, 2, "", "--at-frame"},
        {{"--frames", std::string(400, '9')}, 2, "", "(400 characters)"},
        {{"--data-dir", ""}, 2, "", "--data-dir: expected a folder"},
    };
    for (const Case& c : table) {
        // Names the flag and its value in a failure message, as all rows share the same checks.
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        std::vector<const char*> argv{"mergedig"};
        for (auto& a : c.args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        // Calls the parser alone, so even a row that is wrongly accepted fails at p.run and starts
        // no game.
        ParsedArgs p = ParseArgs(static_cast<int>(argv.size()), argv.data(), out, err);
        EXPECT_FALSE(p.run);
        EXPECT_EQ(p.exitCode, c.code);
        EXPECT_TRUE(Has(out.str(), c.out)) << out.str();
        EXPECT_TRUE(Has(err.str(), c.err)) << err.str();
        if (c.code == 2) {
            EXPECT_TRUE(Has(err.str(), "Usage: mergedig")) << "usage with every problem";
            // A value of 400 nines must be described by its length and not repeated; a run of 40
            // digits in the message would mean it was copied through.
            EXPECT_FALSE(std::regex_search(err.str(), std::regex("[0-9]{40}"))) << "no long numbers echoed";
        }
    }
    // --version prints exactly one line.
    std::ostringstream out, err;
    // The table only looks for a part of the output; this compares the whole of it, so an extra
    // line would fail.
    const char* argv[] = {"mergedig", "--version"};
    ParseArgs(2, argv, out, err);
    EXPECT_EQ(out.str(), "mergedig " MERGEDIG_VERSION "\n");
}

TEST(AppArgs, EveryFlagReachesTheOptions) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value: a parser that went through a signed
    // integer or a double could not return it exactly.
    const char* argv[] = {"mergedig",     "--headless",
                          "--frames",     "600",
                          "--seconds",    "2.5",
                          "--fixed-dt",   "0.02",
                          "--seed",       "18446744073709551615",
                          "--data-dir",   "D",
                          "--assets",     "A",
                          "--stats",      "--windowed",
                          "450x800",      "--fullscreen",
                          "--screenshot", "s.png",
                          "--at-frame",   "3",
                          "--speed",      "2",
                          "--autoplay"};
    std::ostringstream out, err;
    ParsedArgs p = ParseArgs(static_cast<int>(std::size(argv)), argv, out, err);
    ASSERT_TRUE(p.run) << err.str();
    const RunOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.fixedDt, 0.02);
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.dataDir, "D");
    EXPECT_EQ(o.assets, "A");
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.windowWidth, 450);
    EXPECT_EQ(o.windowHeight, 800);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.atFrame, 3);
    EXPECT_EQ(o.speed, 2.0);
    EXPECT_TRUE(o.autoplay);

    // With no flags both limits are negative, and a headless run then goes on until the game or a
    // signal ends it; the quit and signal tests depend on that.
    const char* none[] = {"mergedig"};
    p = ParseArgs(1, none, out, err);
    ASSERT_TRUE(p.run);
    EXPECT_FALSE(p.options.headless);
    EXPECT_EQ(p.options.frames, -1);
    EXPECT_LT(p.options.seconds, 0);
    EXPECT_FALSE(p.options.seed);
    EXPECT_DOUBLE_EQ(p.options.fixedDt, 1.0 / 60.0);
}

TEST_F(AppRunTest, HeadlessRunBootsTheSceneFlushesAndExitsZero) {
    // 600 frames are asked for, and the stored frame below must be exactly 600: neither one short
    // nor one too many.
    Result r = Game({"--headless", "--frames", "600", "--seed", "7"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "") << "a clean run says nothing on the terminal";
    EXPECT_EQ(StoredFrames(), 600);
    // The generator is global, so after the in-process run it still reports the seed that the flag
    // gave it.
    EXPECT_EQ(host::Random::CurrentSeed(), 7u);
    const std::string log = data.Read("mergedig.log");
    EXPECT_TRUE(Has(log, "scene Scenes/Main.json loaded with 1 root objects")) << log;
    EXPECT_TRUE(Has(log, "random seed 7")) << log;
    EXPECT_TRUE(Has(log, "stopping after 600 frames on the frame limit")) << log;
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite.bak"));
}

TEST_F(AppRunTest, SecondsCountSimulatedTimeAndStatsArePrinted) {
    // Two simulated seconds in steps of 0.1 make 20 frames, however long the machine takes for
    // them.
    Result r = Game({"--headless", "--seconds", "2", "--fixed-dt", "0.1", "--stats"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(StoredFrames(), 20);
    EXPECT_TRUE(Has(r.out, "frames: 20\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "frame time: p50 ")) << r.out;
    EXPECT_TRUE(Has(r.out, "x real time (2.000 s simulated in")) << r.out;
    EXPECT_TRUE(Has(r.out, "peak memory: ")) << r.out;
}

TEST_F(AppRunTest, AQuitRequestFromTheGameEndsTheRun) {
    assets.Write("Scenes/Main.json", SceneWithProbe(R"("at": 12, "quit": true)"));
    // No frame or time limit is given, so the quit request at frame 12 is the only thing that can
    // end this run.
    Result r = Game({"--headless"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(StoredFrames(), 12);
    EXPECT_TRUE(Has(data.Read("mergedig.log"), "stopping after 12 frames on a quit request"));
}

TEST_F(AppRunTest, ARestartLoadsTheBootSceneAgainAndItsCoreRunsOn) {
    assets.Write("Scenes/Main.json",
                 R"({"name": "Main", "objects": [
                     {"name": "GameFramework", "children": [{"name": "Base", "components": [{"type": "GameFrame.BaseComponent"}]}]},
                     {"name": "Probe", "components": [{"type": "AppTestProbe", "at": 10, "restart": true}]}]})");
    // Thirty frames at the default step of 1/60 are half a second of play. A base that began again
    // at the restart on frame 10 would have saved only about 20/60.
    Result r = Game({"--headless", "--frames", "30"});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string log = data.Read("mergedig.log");
    EXPECT_TRUE(Has(log, "Shutdown Game Frame (Restart)...")) << log;
    EXPECT_TRUE(Has(log, "scene Scenes/Main.json loaded again with 2 root objects")) << log;
    auto opened = host::Preferences::Open((data / "prefs.sqlite").string());
    ASSERT_TRUE(opened.store) << opened.error;
    // One load at boot and one for the restart. The frame count goes on across it, so the new
    // probe does not meet frame 10 again and restart a second time.
    EXPECT_EQ(opened.store->GetInt("loads", 0), 2);
    // The frame limit covers the whole run and not each scene: 10 frames before the restart and 20
    // after it.
    EXPECT_EQ(opened.store->GetInt("frames", 0), 30);
    // The new scene's base counts on from the play time the old one saved.
    EXPECT_NEAR(opened.store->GetFloat("gamePlayTime", 0), 30.0f / 60.0f, 2.5f / 60.0f);
}

class AppSignalTest : public AppRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(AppSignalTest, StopsTheLoopFlushesAndExitsZero) {
    // The parameter is the signal number; the probe sends it to its own process at frame 5.
    assets.Write("Scenes/Main.json", SceneWithProbe(R"("at": 5, "signal": )" + std::to_string(GetParam())));
    Result r = Game({"--headless"});  // no limit: only the signal ends it
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(StoredFrames(), 5) << "the frame that saw the signal is saved";
    EXPECT_TRUE(Has(data.Read("mergedig.log"), "stopping after 5 frames on a stop signal"));
    // The handler is gone after the run: the previous disposition is back.
    struct sigaction now {};
    // With a null second argument sigaction changes nothing and only reports the current handler.
    sigaction(GetParam(), nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Runs the test once for each signal; the lambda gives them readable names, which may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Signals, AppSignalTest, ::testing::Values(SIGINT, SIGTERM), [](const auto& info) {
    return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
});

TEST_F(AppRunTest, AnUnexpectedErrorTellsWhereTheLogIsAndKeepsTheSaves) {
    testsupport::ExpectErrorLog("the game stopped on an unexpected error");
    assets.Write("Scenes/Main.json", SceneWithProbe(R"("at": 3, "crash": true)"));
    Result r = Game({"--headless", "--frames", "100"});
    // 1 marks a run that failed, as opposed to 2 for a bad command line.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "mergedig: error: the game stopped on an unexpected error\n")) << r.err;
    EXPECT_TRUE(Has(r.err, "mergedig: the log is at " + (data / "mergedig.log").string() + "\n")) << r.err;
    // Frame 3 was stored just before the throw, so finding it shows that the error path still
    // saves.
    EXPECT_EQ(StoredFrames(), 3);
    EXPECT_TRUE(Has(data.Read("mergedig.log"), "[error] the game stopped on an unexpected error"));
}

TEST_F(AppRunTest, ABrokenBootSceneIsNamedAndTheRunFails) {
    testsupport::ExpectErrorLog("unknown component type");
    testsupport::ExpectErrorLog("did not load");
    assets.Write("Scenes/Main.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    Result r = Game({"--headless", "--frames", "10"});
    EXPECT_EQ(r.code, 1);
    // The message gives the path inside the JSON, counted from 0: the first object's first
    // component.
    EXPECT_TRUE(Has(r.err, "Scenes/Main.json: /objects/0/components/0/type: unknown component type \"Nope\""))
        << r.err;
    EXPECT_TRUE(Has(r.err, "the log is at ")) << r.err;
}

TEST_F(AppRunTest, AMissingAssetsFolderIsABadFlag) {
    testsupport::ExpectErrorLog("no such folder");
    // Not through Game(), which would append the fixture's own valid --assets after this one.
    Result r = RunMergedig({"--headless", "--frames", "1", "--assets", (assets / "nope").string(),
                            "--data-dir", data.path().string()});
    // The flag is well formed and only the folder is missing, yet the code is 2, the same as for
    // flags the parser refuses.
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "--assets " + (assets / "nope").string() + ": no such folder")) << r.err;
}

TEST_F(AppRunTest, AWindowedRunWritesTheScreenshotOfItsFrame) {
    // The tests run with SDL_VIDEODRIVER=offscreen: a real window and GL context, no display.
    Result r = Game({"--frames", "5", "--windowed", "225x400", "--screenshot", (data / "shot.png").string(),
                     "--at-frame", "3", "--autoplay"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(data / "shot.png"));
    // An empty file would also exist, so the size is checked too. Frame 3 lies within the 5 frames
    // of the run, which leaves time to write the picture.
    EXPECT_GT(std::filesystem::file_size(data / "shot.png"), 0u);
    EXPECT_TRUE(Has(data.Read("mergedig.log"), "autoplay: the bot plays (greedy policy)"));
    EXPECT_TRUE(Has(data.Read("mergedig.log"), "screenshot written to " + (data / "shot.png").string()));
}

TEST_F(AppRunTest, TheSlowDeviceHandlerLeavesWithTheWindow) {
    // During the run the handler points at the window; once the run is over
    // a late check must reach the default, not the window that is gone.
    Result r = Game({"--frames", "2", "--windowed", "225x400"});
    // ASSERT, because the check below says something only after a windowed run that really took
    // place.
    ASSERT_EQ(r.code, 0) << r.err;
    host::Screen::SetSize(1440, 2560);
    GameFrame::ResolutionComponent check;
    // 1440 x 2560 is brought down to 720 x 1280, the same 9 : 16 shape at half the size. The new
    // size can be read from Screen only if the default handler carried it out.
    check.CheckResolutionRatio();
    EXPECT_EQ(host::Screen::width(), 720);
    EXPECT_EQ(host::Screen::height(), 1280);
}

TEST_F(AppRunTest, WithNoDisplayTheGameSaysSoInOneLineAndFails) {
    testsupport::ExpectErrorLog("No display available");
    // No display and no driver asked for by name: SDL would fall back on an
    // invisible window, which the game refuses.
    struct Unset {
        std::vector<std::pair<std::string, std::string>> saved;
        explicit Unset(std::initializer_list<const char*> names) {
            // All values are saved before any is removed. A variable that was not set is not
            // recorded, so the destructor does not create it.
            for (const char* n : names)
                if (const char* v = std::getenv(n)) saved.emplace_back(n, v);
            for (const char* n : names) unsetenv(n);
        }
        // Restores the variables on every way out of the test, including a failed check, so that
        // later windowed tests find their driver again.
        ~Unset() {
            for (auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
        }
    } unset{"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    Result r = Game({"--frames", "3"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "No display available")) << r.err;
    EXPECT_TRUE(Has(r.err, "--headless")) << r.err;
    EXPECT_TRUE(Has(r.err, "SDL_VIDEODRIVER=offscreen --screenshot FILE")) << r.err;
    // The text must be a single line, so exactly one line end may appear on the terminal.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    const std::string multiline =
        host::RenderHost::NoDisplayMessage("x11 not available\n  wayland: none\r\n");
    // The driver's own text may span several lines. Here the line break with its indent becomes
    // one blank and the trailing "\r\n" goes away, which leaves "x11 not available wayland: none".
    EXPECT_EQ(multiline.find('\n'), std::string::npos) << multiline;
    EXPECT_TRUE(Has(multiline, "No display available (x11 not available wayland: none): run with"))
        << multiline;
}

TEST_F(AppRunTest, AHeadlessScreenshotIsRefusedWithAReason) {
    Result r = Game({"--headless", "--frames", "2", "--screenshot", (data / "shot.png").string()});
    // The refused screenshot is only reported; the run itself goes on and succeeds, and the last
    // check makes sure no file was made.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.err, "--screenshot needs the game window")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(data / "shot.png"));
}

TEST_F(AppRunTest, ADamagedStoreIsReportedToThePlayerAndTheRunGoesOn) {
    testsupport::ExpectErrorLog("is damaged");
    // 4096 letters x fill a file of plausible size that lacks the header an SQLite database begins
    // with, so it cannot be opened as one.
    data.Write("prefs.sqlite", std::string(4096, 'x'));
    Result r = Game({"--headless", "--frames", "2"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.err, "mergedig: ")) << "the open notice reaches the terminal";
    EXPECT_TRUE(Has(r.err, "prefs.sqlite")) << r.err;
    EXPECT_TRUE(Has(data.Read("mergedig.log"), "[warning] ")) << "and the log, as a warning";
    // Both frames were recorded, so the run had a working store in spite of the damaged file.
    EXPECT_EQ(StoredFrames(), 2);
}

TEST_F(AppRunTest, AMissingStoreComesBackFromItsBackupAndThePlayerIsTold) {
    testsupport::ExpectErrorLog("Preferences: the store file");
    {
        // The inner scope closes this store before the file is removed, so the backup holds the
        // gold and no open handle is left on the file.
        auto opened = host::Preferences::Open((data / "prefs.sqlite").string());
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetInt("gold", 7);
    }
    // Only the main file goes; the backup beside it stays and is what the next run restores from.
    fs::remove(data / "prefs.sqlite");
    Result r = Game({"--headless", "--frames", "1"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.err, "Your saved progress was missing and has been restored from the last backup"))
        << r.err;
    auto opened = host::Preferences::Open((data / "prefs.sqlite").string());
    ASSERT_TRUE(opened.store) << opened.error;
    // 7 was written before the file was removed, so it can only have come back through the backup.
    EXPECT_EQ(opened.store->GetInt("gold"), 7);
}

TEST_F(AppRunTest, ASecondGameOnTheSameDataFolderIsRefused) {
    testsupport::ExpectErrorLog("is already running with the data folder");
    {
        auto opened = host::Preferences::Open((data / "prefs.sqlite").string());
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetInt("gold", 7);
    }
    std::string error;
    // The test itself plays the first game by holding the folder's lock. The run below is in the
    // same process, so the lock has to refuse a second holder there too.
    auto first = host::FolderLock::Acquire(data.path().string(), error);
    ASSERT_TRUE(first) << error;
    Result r = Game({"--headless", "--frames", "5"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "is already running with the data folder " + data.path().string())) << r.err;
    // The process named in the message is the one that holds the lock, here the test's own.
    EXPECT_TRUE(Has(r.err, "(process " + std::to_string(getpid()) + ")")) << r.err;
    first.reset();
    auto opened = host::Preferences::Open((data / "prefs.sqlite").string());
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->GetInt("gold"), 7);
    // -1 is the default passed in, so it shows that the probe never stored a frame. The gold above
    // shows that the saves were left alone.
    EXPECT_EQ(opened.store->GetInt("frames", -1), -1) << "the refused game wrote nothing";
    // Closes this handle before the next game opens the same store.
    opened.store.reset();
    // Once the first is gone, the folder is free again; the kernel lets go of it however a game ends.
    EXPECT_EQ(Game({"--headless", "--frames", "1"}).code, 0);
    // The child takes the lock and kills itself with SIGKILL, which cannot be caught, so no
    // destructor runs and only the kernel can release the lock.
    pid_t child = fork();
    if (child == 0) {
        std::string e;
        auto held = host::FolderLock::Acquire(data.path().string(), e);
        // _exit skips the exit handlers copied from the test process. It also makes the child end
        // normally, so WIFSIGNALED below is false when the lock could not be taken.
        if (!held) _exit(3);
        raise(SIGKILL);
    }
    int status = 0;
    // Waits until the child is really gone; trying the lock earlier could meet it still held.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(host::FolderLock::Acquire(data.path().string(), error)) << error;
}

TEST_F(AppRunTest, WithoutDataDirFilesGoToTheXdgFolders) {
    ScratchDir home;
    struct Env {
        const char* name;
        std::string value;
        std::string old;
        bool had;
    };
    std::vector<Env> env = {{"XDG_DATA_HOME", (home / "data").string()},
                            {"XDG_STATE_HOME", (home / "state").string()},
                            {"XDG_CONFIG_HOME", (home / "config").string()}};
    for (auto& e : env) {
        const char* old = std::getenv(e.name);
        // Remembers whether the variable was set at all, because an empty old value and a missing
        // variable are put back in different ways.
        e.had = old != nullptr;
        if (old) e.old = old;
        setenv(e.name, e.value.c_str(), 1);
    }
    // Not through Game(), which would add --data-dir, the very flag this test leaves out.
    Result r = RunMergedig({"--headless", "--frames", "3", "--assets", assets.path().string()});
    // The environment is put back before the checks, so a failing one cannot leave it changed for
    // later tests.
    for (auto& e : env) {
        if (e.had)
            setenv(e.name, e.old.c_str(), 1);
        else
            unsetenv(e.name);
    }
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(home / "data/mergedig/prefs.sqlite"));
    EXPECT_TRUE(fs::exists(home / "state/mergedig/mergedig.log"));
    // Only the folder is checked here, as the run writes its store and log to the other two.
    EXPECT_TRUE(fs::is_directory(home / "config/mergedig"));
}

TEST(ShippedAssets, EveryPrefabAndSceneLoads) {
    // The bundle runs without its platform clients here.
    testsupport::ExpectErrorLog(" PXSDKBundle/");
    const fs::path root = MERGEDIG_ASSETS_DIR;
    // Sprites and other assets are found under the asset root, as in the game.
    struct RootGuard {
        // Taken when guard is constructed, which has to happen before SetAssetRoot below; the
        // destructor then puts the former root back even when a check fails.
        fs::path old = host::Paths::AssetRoot();
        ~RootGuard() { host::Paths::SetAssetRoot(old); }
    } guard;
    host::Paths::SetAssetRoot(root);
    host::AssetLoader loader(root);
    int checked = 0;
    for (const char* folder : {"Scenes", "Prefabs", "UI"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            // A path relative to the root with forward slashes, the form in which the loader is
            // given its files.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            SCOPED_TRACE(file);
            // A new engine for each file, so objects left by one scene cannot hide or cause an
            // error in the next.
            host::Engine engine;
            host::LoadResult r;
            if (std::string(folder) == "Scenes")
                r = loader.LoadScene(file, engine.scene());
            else
                r = loader.LoadPrefab(file);
            // EXPECT lets the loop go on, so one run lists every file that does not load.
            EXPECT_TRUE(r.ok()) << r.AllErrors();
            ++checked;
        }
    }
    // Folders that are missing are skipped, so without this count a wrong root would check nothing
    // and still pass.
    EXPECT_GE(checked, 1) << "at least the boot scene";
}

}  // namespace
