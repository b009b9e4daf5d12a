// App: flags, start-up, the frame loop and an orderly end.
#include "app/App.h"

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include <time.h>
#include <unistd.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/FrameStats.h"
#include "app/HostServices.h"
#include "app/LanguageChoice.h"
#include "app/SaveJournal.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/ProgressReport.h"
#include "app/devtools/DebuggerHelper.h"
#include "app/devtools/DingdingManager.h"
#include "framework/components/GameEntry.h"
#include "framework/components/services/ResolutionComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "game/Lauch.h"
#include "game/data/DailyData.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/input/script/InputScript.h"
#include "host/render/RenderHost.h"
#include "host/render/UiRenderer.h"
#include "host/store/FolderLock.h"
#include "host/store/Preferences.h"
#include "host/store/PreferencesHooks.h"
#include "host/store/SaveTransfer.h"
#include "host/window/WindowPlace.h"

#ifndef MERGEDIG_VERSION
#define MERGEDIG_VERSION "0.0.0"
#endif
#ifndef MERGEDIG_INSTALL_ASSETS
#define MERGEDIG_INSTALL_ASSETS ""
#endif

namespace {

constexpr const char* kBootScene = "Scenes/Main.json";
constexpr const char* kStoreFile = "prefs.sqlite";
constexpr const char* kLogFile = "mergedig.log";

volatile std::sig_atomic_t g_stop = 0;
std::string g_logPath;

using SteadyClock = std::chrono::steady_clock;
// When this file's statics were set up: just after the loader has linked the program.
const SteadyClock::time_point g_loaded = SteadyClock::now();
bool g_firstRun = true;

// When the process started (its start time after boot, in clock ticks, from
// /proc/self/stat), so the loader's own time counts; the time the statics
// were set up when that cannot be read.
SteadyClock::time_point ProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return g_loaded;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int i = 3; i < 22; ++i) fields >> field;  // fields 3 to 21
    unsigned long long startTicks = 0;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!(fields >> startTicks) || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return g_loaded;
    const double age = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
                       static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond);
    if (!(age >= 0.0 && age < 60.0)) return g_loaded;
    const auto start = SteadyClock::now() -
                       std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(age));
    return std::min(start, g_loaded);
}

// The first signal asks the loop to stop; a second one (the loop is stuck)
// ends the process the usual way.
extern "C" void OnStopSignal(int sig) {
    if (g_stop) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_stop = 1;
}

// Installs the SIGINT/SIGTERM handlers for one run and puts the old ones back.
class SignalScope {
public:
    SignalScope() {
        g_stop = 0;
        struct sigaction sa {};
        sa.sa_handler = OnStopSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &m_oldInt);
        sigaction(SIGTERM, &sa, &m_oldTerm);
    }
    ~SignalScope() {
        sigaction(SIGINT, &m_oldInt, nullptr);
        sigaction(SIGTERM, &m_oldTerm, nullptr);
    }
    SignalScope(const SignalScope&) = delete;
    SignalScope& operator=(const SignalScope&) = delete;

private:
    struct sigaction m_oldInt {};
    struct sigaction m_oldTerm {};
};

// Warnings and errors for the player's terminal, "mergedig: ..." a line.
class TerminalLogSink final : public host::LogSink {
public:
    explicit TerminalLogSink(std::ostream& os) : m_os(os) { minLevel = host::LogLevel::Warning; }
    void Write(const host::LogRecord& record) override {
        m_os << "mergedig: " << (record.level >= host::LogLevel::Error ? "error: " : "") << record.message
             << '\n'
             << std::flush;
    }

private:
    std::ostream& m_os;
};

// For one run the terminal gets warnings and errors through err (not the
// default stderr sink, which would also print every info line), and the
// log file gets everything.
class LogScope {
public:
    explicit LogScope(std::ostream& err)
        : m_default(host::Log::DefaultSink()), m_terminal(std::make_shared<TerminalLogSink>(err)) {
        host::Log::RemoveSink(m_default);
        host::Log::AddSink(m_terminal);
    }
    ~LogScope() {
        if (m_file) host::Log::RemoveSink(m_file);
        host::Log::RemoveSink(m_terminal);
        host::Log::AddSink(m_default);
    }
    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;
    bool OpenFile(const std::string& path) {
        auto sink = std::make_shared<host::FileLogSink>(path);
        if (!sink->IsOpen()) return false;
        m_file = sink;
        host::Log::AddSink(sink);
        return true;
    }

private:
    std::shared_ptr<host::LogSink> m_default;
    std::shared_ptr<host::LogSink> m_terminal;
    std::shared_ptr<host::LogSink> m_file;
};

std::string WindowPlaceFile() {
    return (host::Paths::Data().config / "window.json").string();
}

// Where the window was, for the next run; a full-screen end keeps the windowed place it came from.
void RememberWindowPlace(host::RenderHost& video) {
    host::Window& w = video.window();
    host::WindowPlace place;
    place.size = w.windowedSize();
    place.position = w.windowedPosition();
    place.fullscreen = w.fullscreen();
    host::SaveWindowPlace(WindowPlaceFile(), place);
}

bool PauseWhenMinimised() {
    const DataSystem* system = Lauch::SystemSet();
    return system && system->PauseWhenMinimised();
}

// Says something to the player: on the terminal and in the log.
void Notice(const std::string& text) {
    host::Log::Warning(text);
}

// Everything a started run owns, so that any way out flushes the store.
struct Run {
    const RunOptions& options;
    uint64_t seed = 0;
    SteadyClock::time_point launch;  // the program's start for its first run, else the run's
    std::ostream& out;
    std::ostream& err;
    host::Preferences* store = nullptr;

    SaveJournal journal;        // --save-journal: outlives the store's saved handler
    std::string saveFailure;    // the last save of the run failed: why
    std::string pendingImport;  // a save file the settings screen imports at the next restart
    // The start-up's steps up to the first frame, for --stats and the log.
    std::vector<std::pair<std::string, double>> startup;
    SteadyClock::time_point lastMark{};
    void Mark(const char* step) {
        const SteadyClock::time_point now = SteadyClock::now();
        const SteadyClock::time_point from = lastMark == SteadyClock::time_point{} ? launch : lastMark;
        startup.emplace_back(step, std::chrono::duration<double>(now - from).count());
        lastMark = now;
    }

    void Flush() {
        if (!store) return;
        if (store->Save()) {
            saveFailure.clear();
            return;
        }
        saveFailure = store->SaveFailure();
        host::Log::Error("the saves could not be written to " + store->path() + ": " + saveFailure);
    }

    // The end of every run that got as far as the engine: the objects go
    // (they may write their last values), the store is flushed and let go
    // before the engine frees it.
    void Finish(host::Engine& engine) {
        try {
            engine.scene().Clear();
        } catch (...) {
            host::Log::Error("clearing the scene failed");
        }
        Flush();
        journal.Stop();
        if (host::Preferences::Current() == store) host::Preferences::SetCurrent(nullptr);
        store = nullptr;
    }

    int Fail(const std::string& what) {
        host::Log::Error(what);
        if (!g_logPath.empty()) err << "mergedig: the log is at " << g_logPath << '\n' << std::flush;
        return 1;
    }

    int Play(host::Engine& engine);
};

int Run::Play(host::Engine& engine) {
    const RunOptions& o = options;
    if (o.windowWidth > 0) host::Screen::SetSize(o.windowWidth, o.windowHeight);
    if (o.headless && !o.screenshot.empty())
        Notice(
            "--screenshot needs the game window; run without --headless (SDL_VIDEODRIVER=offscreen works "
            "without a display); no screenshot is written");
    Mark("the program's loading and set-up");
    std::optional<host::InputScript> script;
    if (!o.inputScript.empty()) {
        std::string error;
        script = host::InputScript::Load(o.inputScript, error);
        if (!script) {
            host::Log::Error("--input-script: " + error);
            return 2;
        }
        host::Log::Info("input script " + o.inputScript + ": " + std::to_string(script->actions().size()) +
                        " actions");
    }

    // The window: without one (no display, no OpenGL 3.3) the run stops here
    // with one line that names what works instead.
    std::unique_ptr<host::RenderHost> video;
    // The handler points at the window: it goes back to the default before the window does.
    struct ResetResolutionHandler {
        ~ResetResolutionHandler() { GameFrame::ResolutionComponent::SetResolutionHandler(nullptr); }
    } resetResolutionHandler;
    if (!o.headless) {
        host::RenderOptions ro;
        // The place of the last run, unless the command line says otherwise.
        if (o.windowWidth <= 0 && !o.fullscreen)
            if (std::optional<host::WindowPlace> place = host::LoadWindowPlace(WindowPlaceFile())) {
                ro.window.width = place->size.x;
                ro.window.height = place->size.y;
                ro.window.position = place->position;
                ro.window.fullscreen = place->fullscreen;
            }
        if (o.windowWidth > 0) {
            ro.window.width = o.windowWidth;
            ro.window.height = o.windowHeight;
        }
        if (o.fullscreen) ro.window.fullscreen = true;
        std::string error;
        video = host::RenderHost::Create(engine, ro, error);
        if (!video) {
            host::Log::Error(error);  // reaches the terminal as one line
            return 1;
        }
        Mark("the window");
        // A slow device draws fewer pixels into the same window. The window
        // mode stays as the player chose: on the desktop a low frame rate is
        // no reason to go full screen.
        GameFrame::ResolutionComponent::SetResolutionHandler(
            [host = video.get()](int32_t width, int32_t height, bool) {
                host->SetRenderResolution(width, height);
            });
        if (!o.screenshot.empty()) {
            int64_t at = o.atFrame >= 0 ? o.atFrame : (o.frames >= 0 ? o.frames : 0);
            if (o.atFrame < 0 && o.frames < 0) at = -1;  // the last frame: taken when the run ends
            if (at >= 0) video->RequestScreenshot(o.screenshot, std::max<int64_t>(at, 1));
            video->onScreenshot = [this](bool ok, const std::string& what) {
                if (ok)
                    host::Log::Info("screenshot written to " + what);
                else
                    Notice("the screenshot could not be written: " + what);
            };
        }
    } else {
        host::InstallTextMeasurer();
    }
    const bool paced = !o.headless && !o.fixedSteps;
    // --realtime: a headless frame waits for its moment on the wall clock.
    const bool realtime = o.headless && o.realtime;

    host::Input::Reset();
    // A headless bot run has no wall clock of its own: the game's clock (buffs,
    // day counters, the offline moment) follows simulated time, so a buff of a
    // minute lasts a simulated minute however fast the run goes. It starts at
    // the present moment, so a save's own times stay true; a new game with a
    // seed starts at a fixed moment instead, so the run repeats exactly.
    // An input script's "clock" lines move the clock for this run only.
    struct ResetClock {
        bool set = false;
        ~ResetClock() {
            host::Clock::ClearShift();
            if (set) host::Clock::Set(nullptr);
        }
    } resetClock;
    if (o.headless && (o.autoplay || !o.reportDir.empty())) {
        auto clock = std::make_shared<host::FakeClock>(
            o.seed && o.newGame ? host::TicksFromDateTime({2026, 1, 1, 12, 0, 0})
                                : host::Clock::UtcNowTicks(),
            host::Clock::LocalNowTicks() - host::Clock::UtcNowTicks());
        host::Clock::Set(clock);
        resetClock.set = true;
        engine.AddPhaseHook(host::FramePhase::Input,
                            [clock] { clock->AdvanceSeconds(host::Time::UnscaledDeltaTime()); });
    }
    // The script and the bot queue their events before the frame's input state is made from the queue.
    if (script) host::InstallInputScript(engine, std::move(*script));
    autoplay::AutoplayBot* bot = nullptr;
    if (o.autoplay) {
        const auto policy = autoplay::PolicyFromName(o.policy);
        if (!policy) return Fail("--policy: no policy \"" + o.policy + "\"");
        bot = autoplay::InstallAutoplay(engine, *policy);
    }
    autoplay::ProgressRecorder* recorder = nullptr;
    if (!o.reportDir.empty()) {
        recorder = engine.AddService(std::make_unique<autoplay::ProgressRecorder>());
        engine.AddPhaseHook(host::FramePhase::Present,
                            [recorder] { recorder->Tick(host::Time::UnscaledTime()); });
    }
    engine.AddPhaseHook(host::FramePhase::Input, [] { host::Input::BeginFrame(); });
    engine.targetFrameRate = paced ? 60 : 0;

    // The store: every save lives here.
    const std::string storePath = host::Paths::DataFile(kStoreFile).string();
    host::Preferences::OpenResult opened = host::Preferences::Open(storePath);
    if (!opened.store) return Fail("cannot open the saves at " + storePath + ": " + opened.error);
    if (!opened.notice.empty()) Notice(opened.notice);
    store = engine.AddService(std::move(opened.store));
    host::Preferences::SetCurrent(store);
    if (!o.saveJournal.empty()) {
        std::string error;
        if (!journal.Start(o.saveJournal, *store, error)) return Fail("--save-journal: " + error);
    }
    host::InstallPreferencesHooks(engine, *store);
    InstallHostServices(engine, o.headless, o.audio);
    DingdingManager::SetConfig(
        DingdingManager::LoadConfig((host::Paths::Data().config / "settings.json").string()));
    InstallDebugCommands(engine);
    Mark("the saves and the services");
    // The player's language stands in for the system's while the scene runs.
    LanguageChoiceScope language(o.language, host::Paths::ConfigFile("settings.json"));

    // The boot scene.
    host::AssetLoader loader(host::Paths::AssetRoot());
    host::SceneLoad scene = loader.LoadScene(kBootScene, engine.scene());
    if (!scene.ok()) {
        for (auto& e : scene.errors) host::Log::Error(e);
        return Fail("the scene " + std::string(kBootScene) + " did not load (" +
                    std::to_string(scene.errors.size()) +
                    (scene.errors.size() == 1 ? " problem" : " problems") + ", listed above)");
    }
    host::Log::Info("scene " + std::string(kBootScene) + " loaded with " +
                    std::to_string(scene.roots.size()) + " root objects");
    Mark("the boot scene");

    // A restart (GameEntry::Shutdown(Restart)) is a scene change to the boot
    // scene: the old objects all go at the end of the frame, then the scene
    // loads again into the empty engine scene.
    GameFrame::GameEntry::SetShutdownHandler([this, &engine, &loader](GameFrame::ShutdownType type) {
        if (type == GameFrame::ShutdownType::Quit) engine.Quit();
        if (type != GameFrame::ShutdownType::Restart) return;
        engine.LoadSceneAtEndOfFrame([this, &engine, &loader](host::Scene& s) {
            // Modules that the old objects asked for while they went hold nothing of the new scene.
            if (GameFrame::GameFrameEntry::ModuleCount() > 0) GameFrame::GameFrameEntry::Shutdown();
            // An import goes in now: the old objects have written their last values, the new ones
            // have not read any.
            if (!pendingImport.empty()) {
                std::string backup, error;
                if (!host::ImportSave(*store, pendingImport, backup, error))
                    host::Log::Error("the save was not imported: " + error);
                pendingImport.clear();
            }
            host::SceneLoad again = loader.LoadScene(kBootScene, s);
            if (!again.ok()) {
                for (auto& e : again.errors) host::Log::Error(e);
                host::Log::Error("the scene " + std::string(kBootScene) +
                                 " did not load again; the game stops");
                engine.RequestQuit();
                return;
            }
            host::Log::Info("scene " + std::string(kBootScene) + " loaded again with " +
                            std::to_string(again.roots.size()) + " root objects");
        });
    });
    struct ResetShutdownHandler {
        ~ResetShutdownHandler() {
            GameFrame::GameEntry::SetShutdownHandler(nullptr);
            host::SaveTransferHooks::SetImportHandler(nullptr);
        }
    } resetShutdownHandler;
    // The settings screen's import: checked now, so a bad file is refused at once and play goes on;
    // a sound one is taken in by a restart.
    host::SaveTransferHooks::SetImportHandler([this](const std::string& file, std::string& error) {
        if (!host::CheckSaveFile(file, error)) return false;
        pendingImport = file;
        GameFrame::GameEntry::Shutdown(GameFrame::ShutdownType::Restart);
        return true;
    });

    FrameStats stats;
    using clock = std::chrono::steady_clock;
    const auto runStart = clock::now();
    auto nextFrame = runStart;  // --realtime: when the next frame starts
    int64_t frame = 0;
    const char* why = "the frame limit";
    for (;;) {
        if (g_stop) {
            why = "a stop signal";
            break;
        }
        if (engine.quitRequested()) {
            why = "a quit request";
            break;
        }
        if (o.frames >= 0 && frame >= o.frames) break;
        // A hair of slack, so float frame times that sum to just under the limit do not add a frame.
        if (o.seconds >= 0 && host::Time::UnscaledTime() >= o.seconds - o.fixedDt * 1e-3) {
            why = "the time limit";
            break;
        }

        double dt = o.fixedDt;
        if (paced) dt = video->WaitForNextFrame() * o.speed;
        // A frame's game time in real time (at --speed). A frame that comes late starts at once
        // and the next one a frame's time after it: a stalled machine pauses the game, as it
        // would pause a player's, rather than having it race to catch up.
        if (realtime) {
            std::this_thread::sleep_until(nextFrame);
            nextFrame =
                std::max(nextFrame, clock::now()) + std::chrono::duration_cast<clock::duration>(
                                                        std::chrono::duration<double>(o.fixedDt / o.speed));
        }
        if (video && !paced) video->WaitForNextFrame();  // the window's events (no pacing: frame rate 0)
        // The idle game runs on while minimised, as on a phone, unless the player chose otherwise.
        if (video && video->minimised() && PauseWhenMinimised()) dt = 0.0;
        const auto t0 = clock::now();
        engine.Step(dt);
        const auto t1 = clock::now();
        stats.Add(std::chrono::duration<double>(t1 - t0).count());
        if (frame > 0) journal.AfterFrame();
        if (frame == 0) {
            journal.Write("play");
            Mark("the first frame itself");
            stats.SetFirstFrame(std::chrono::duration<double>(t1 - launch).count(), startup);
            host::Log::Info(fmt::format("first frame after {:.0f} ms ({})", stats.firstFrame() * 1e3,
                                        stats.StartupSteps()));
        }
        ++frame;
    }
    const double wall = std::chrono::duration<double>(clock::now() - runStart).count();
    stats.SetCpuTime(FrameStats::ProcessCpuSeconds());
    host::Log::Info("stopping after " + std::to_string(frame) + " frames on " + why);
    // A screenshot of "the last frame" (or one whose frame never came) is taken now, with one more frame.
    if (video && !o.screenshot.empty() && (video->screenshotPending() || (o.atFrame < 0 && o.frames < 0))) {
        video->RequestScreenshot(o.screenshot, 0);
        engine.Step(o.fixedDt);
    }

    if (video) RememberWindowPlace(*video);
    int code = 0;
    if (recorder) {
        recorder->Stop();
        autoplay::RunFacts facts;
        facts.seed = seed;
        facts.policy = o.autoplay ? o.policy : "none";
        facts.frames = frame;
        facts.simulatedSeconds = host::Time::UnscaledTime();
        facts.wallSeconds = wall;
        facts.fixedDt = o.headless ? o.fixedDt : 0.0;
        if (bot) facts.bot = &bot->counters();
        std::string error;
        if (autoplay::WriteReport(o.reportDir, *recorder, facts, error))
            host::Log::Info("report written to " + o.reportDir);
        else
            code = Fail("--report: " + error);
    }

    engine.Quit();
    Finish(engine);
    if (o.stats) {
        out << stats.Report(host::Time::UnscaledTime(), wall);
        if (recorder)
            out << "reached: " << recorder->buildingsFinished() << " buildings finished, "
                << recorder->milestones().size() << " milestones\n";
        out << std::flush;
    }
    return code;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    static const std::regex re(R"(([0-9]{1,5})[xX]([0-9]{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, re)) return false;
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return w > 0 && h > 0;
}

// Limits of the numeric flags: beyond them a run would hang, never end
// or overflow the frame counter's arithmetic.
constexpr int64_t kMaxFrames = 1'000'000'000'000;  // about 530 years at 60 frames a second
constexpr double kMaxSeconds = 1e10;               // about 317 years
constexpr double kMinFrameTime = 1e-4;
constexpr double kMinSpeed = 1e-3;
constexpr double kMaxSpeed = 1000;

// The flag's text as the player typed it, cut short when it is long.
std::string Shown(const std::string& text) {
    constexpr size_t kShown = 32;
    if (text.size() <= kShown) return "\"" + text + "\"";
    return "\"" + text.substr(0, kShown) + "...\" (" + std::to_string(text.size()) + " characters)";
}

// A finite number in [lo, hi] (lo itself allowed when loInclusive).
CLI::Validator NumberIn(double lo, double hi, bool loInclusive, const char* unit, std::string range = {}) {
    if (range.empty())
        range = fmt::format("{} {:g} and at most {:g}", loInclusive ? "at least" : "more than", lo, hi);
    return CLI::Validator(
        [lo, hi, loInclusive, unit, range](std::string& v) -> std::string {
            errno = 0;
            char* end = nullptr;
            const double d = std::strtod(v.c_str(), &end);
            if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(d))
                return fmt::format("expected a number of {}, not {}", unit, Shown(v));
            if (loInclusive ? !(d >= lo) : !(d > lo)) return "must be " + range + ", not " + Shown(v);
            if (!(d <= hi)) return "must be " + range + ", not " + Shown(v);
            return {};
        },
        "");
}

// A whole number in [lo, hi], written in digits.
CLI::Validator WholeNumberIn(int64_t lo, int64_t hi) {
    return CLI::Validator(
        [lo, hi](std::string& v) -> std::string {
            const std::string range = fmt::format("a whole number from {} to {}", lo, hi);
            const size_t sign = !v.empty() && v[0] == '-' ? 1 : 0;
            const bool digits =
                v.size() > sign && std::all_of(v.begin() + static_cast<std::ptrdiff_t>(sign), v.end(),
                                               [](char c) { return c >= '0' && c <= '9'; });
            // Eighteen digits always fit in an int64; more are beyond any limit here.
            if (!digits || v.size() - sign > 18) return "expected " + range + ", not " + Shown(v);
            const long long n = std::stoll(v);
            if (n < lo || n > hi) return "expected " + range + ", not " + Shown(v);
            return {};
        },
        "");
}

struct Cli {
    CLI::App app{"MergeDig: a portrait idle merge-and-dig game.", "mergedig"};
    RunOptions o;
    bool version = false;
    double seconds = -1;
    uint64_t seed = 0;
    std::string windowed;

    Cli() {
        app.set_help_flag("-h,--help", "Print this help and exit");
        app.add_flag("--version", version, "Print the version and exit");
        app.add_flag("--headless", o.headless,
                     "No window and no audio device; a fixed frame time, as fast as it goes");
        app.add_option("--frames", o.frames, "Stop after N frames")
            ->type_name("N")
            ->check(WholeNumberIn(0, kMaxFrames));
        app.add_option("--seconds", seconds,
                       "Stop after S seconds of simulated time (the time scale does not apply)")
            ->type_name("S")
            ->check(NumberIn(0, kMaxSeconds, false, "seconds"));
        // Shorter frames would not move the clock; longer ones would be clamped,
        // and the game would run slower than the flag says.
        app.add_option(
               "--fixed-dt", o.fixedDt,
               "Frame time of a headless run, in seconds (default 1/60, at least 1/10000, at most 1/3); "
               "with a window, frames of that time as fast as they draw instead of the real clock")
            ->type_name("S")
            ->check(NumberIn(kMinFrameTime, static_cast<double>(host::Time::MaximumDeltaTime) + 1e-9, true,
                             "seconds", "at least 1/10000 s and at most 1/3 s"));
        app.add_option("--seed", seed, "Seed of the game's random generator (default: from the clock)")
            ->type_name("N");
        app.add_option("--data-dir", o.dataDir, "Keep saves, logs and settings all in folder D")
            ->type_name("D");
        app.add_option("--assets", o.assets,
                       "The assets folder (default: next to the executable, then the install prefix)")
            ->type_name("A");
        app.add_flag("--audio", o.audio,
                     "Open the audio device in a headless run too (SDL_AUDIODRIVER=dummy mixes without one)");
        app.add_flag("--stats", o.stats, "Print frame-time percentiles, speed and peak memory at the end");
        app.add_option("--windowed", windowed,
                       "Window of W by H pixels (without a window: the game view size)")
            ->type_name("WxH");
        app.add_flag("--fullscreen", o.fullscreen, "Start fullscreen");
        app.add_option("--screenshot", o.screenshot, "Write a PNG of the game view to FILE")
            ->type_name("FILE");
        app.add_option("--at-frame", o.atFrame, "The frame of --screenshot (default: the last)")
            ->type_name("N")
            ->check(WholeNumberIn(0, kMaxFrames));
        app.add_option("--speed", o.speed,
                       "Game time per real time of a windowed or --realtime run (default 1)")
            ->type_name("X")
            ->check(NumberIn(kMinSpeed, kMaxSpeed, false, "speed", "more than 0 and at most 1000"));
        app.add_flag("--realtime", o.realtime,
                     "Pace a headless run to the wall clock (--speed X: X seconds of game time a second)");
        app.add_option("--save-journal", o.saveJournal,
                       "Append a JSON line to FILE at start and after every save (the save count, play time "
                       "and gold kept), for tools that check what a killed game kept")
            ->type_name("FILE");
        app.add_flag("--autoplay", o.autoplay, "Let the autoplay bot play");
        app.add_option("--policy", o.policy,
                       "How the bot spends: greedy (the best affordable upgrade at once) or saver (saves for "
                       "the best one)")
            ->type_name("NAME")
            ->check(CLI::IsMember({"greedy", "saver"}));
        app.add_option("--report", o.reportDir,
                       "Write report.json and progress.svg of the run to folder DIR (without --data-dir the "
                       "run plays a new game in DIR/data)")
            ->type_name("DIR");
        app.add_option("--runs", o.runs, "Play N runs with seeds 1 to N and sum them up in --report's folder")
            ->type_name("N")
            ->check(WholeNumberIn(1, 1000));
        app.add_option("--input-script", o.inputScript,
                       "Replay the timed input actions of FILE (see README), headless or windowed")
            ->type_name("FILE");
        app.add_option("--language", o.language,
                       "Show the game in NAME: en (English) or zh (Simplified Chinese); default: the "
                       "system's language, or \"language\" in settings.json")
            ->type_name("NAME")
            ->check(CLI::Validator(
                [](std::string& v) -> std::string {
                    return ParseLanguageChoice(v) ? std::string() : "expected en or zh, not " + Shown(v);
                },
                ""));
        auto* exportSave =
            app.add_option("--export-save", o.exportSave,
                           "Write the save to FILE (one file, to move it to another machine) and exit")
                ->type_name("FILE");
        app.add_option("--import-save", o.importSave,
                       "Replace the save with the one in FILE (checked first; the current save is kept as "
                       "a backup) and exit")
            ->type_name("FILE")
            ->excludes(exportSave);
        app.footer(
            "Saves live in $XDG_DATA_HOME/mergedig, logs in $XDG_STATE_HOME/mergedig, settings in\n"
            "$XDG_CONFIG_HOME/mergedig (default ~/.local/share, ~/.local/state, ~/.config); --data-dir puts "
            "all\n"
            "three in one folder. Exit status: 0 done, 1 an error (see the log), 2 a bad command line or "
            "input\n"
            "script.");
    }
};

// --export-save / --import-save: the store is opened as a run opens it (a
// damaged one recovered), the file written or read, and nothing else runs.
int TransferSave(const RunOptions& options, Run& run) {
    const std::string storePath = host::Paths::DataFile(kStoreFile).string();
    host::Preferences::OpenResult opened = host::Preferences::Open(storePath);
    if (!opened.store) return run.Fail("cannot open the saves at " + storePath + ": " + opened.error);
    if (!opened.notice.empty()) Notice(opened.notice);
    std::string error;
    if (!options.exportSave.empty()) {
        if (!host::ExportSave(*opened.store, options.exportSave, error))
            return run.Fail("the save was not exported: " + error);
        run.out << "mergedig: the save is exported to " << options.exportSave << '\n' << std::flush;
        host::Log::Info("the save is exported to " + options.exportSave);
        return 0;
    }
    std::string backup;
    if (!host::ImportSave(*opened.store, options.importSave, backup, error)) {
        const std::string what = error + (opened.store->IsDirty() ? "" : "; the save is unchanged");
        run.err << "mergedig: " << what << '\n' << std::flush;
        host::Log::Info(what);
        return 1;
    }
    run.out << "mergedig: the save from " << options.importSave << " is imported"
            << (backup.empty() ? std::string() : "; the save it replaced is kept as " + backup) << '\n'
            << std::flush;
    return 0;
}

}  // namespace

std::string Usage() {
    Cli cli;
    return cli.app.help();
}

ParsedArgs ParseArgs(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
    ParsedArgs r;
    Cli cli;
    try {
        cli.app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.app.help();
        return r;
    } catch (const CLI::ParseError& e) {
        err << "mergedig: " << e.what() << "\n\n" << cli.app.help();
        r.exitCode = 2;
        return r;
    }
    if (cli.version) {
        out << "mergedig " << MERGEDIG_VERSION << '\n';
        return r;
    }
    if (!cli.windowed.empty() && !ParseSize(cli.windowed, cli.o.windowWidth, cli.o.windowHeight)) {
        err << "mergedig: --windowed: expected WIDTHxHEIGHT such as 450x800, not \"" << cli.windowed
            << "\"\n\n"
            << cli.app.help();
        r.exitCode = 2;
        return r;
    }
    if (cli.app.count("--data-dir") && cli.o.dataDir.empty()) {
        err << "mergedig: --data-dir: expected a folder, not an empty text\n\n" << cli.app.help();
        r.exitCode = 2;
        return r;
    }
    for (const char* flag : {"--export-save", "--import-save", "--save-journal"})
        if (cli.app.count(flag) && (flag[2] == 'e'   ? cli.o.exportSave
                                    : flag[2] == 'i' ? cli.o.importSave
                                                     : cli.o.saveJournal)
                                       .empty()) {
            err << "mergedig: " << flag << ": expected a file, not an empty text\n\n" << cli.app.help();
            r.exitCode = 2;
            return r;
        }
    if (cli.o.runs > 1 && cli.o.reportDir.empty()) {
        err << "mergedig: --runs: needs --report DIR for the runs' reports\n\n" << cli.app.help();
        r.exitCode = 2;
        return r;
    }
    if (cli.app.count("--report") && cli.o.reportDir.empty()) {
        err << "mergedig: --report: expected a folder, not an empty text\n\n" << cli.app.help();
        r.exitCode = 2;
        return r;
    }
    if (cli.app.count("--seconds")) cli.o.seconds = cli.seconds;
    cli.o.fixedSteps = !cli.o.headless && cli.app.count("--fixed-dt") > 0;
    if (cli.app.count("--seed")) cli.o.seed = cli.seed;
    r.run = true;
    r.options = cli.o;
    return r;
}

void RequestStop() {
    g_stop = 1;
}

std::string CurrentLogPath() {
    return g_logPath;
}

int RunGame(int argc, const char* const argv[]) {
    return RunGame(argc, argv, std::cout, std::cerr);
}

int RunGame(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
    ParsedArgs parsed = ParseArgs(argc, argv, out, err);
    if (!parsed.run) return parsed.exitCode;
    return RunGame(parsed.options, out, err);
}

namespace {

int RunOnce(const RunOptions& options, std::ostream& out, std::ostream& err);

// --runs N: one run per seed 1..N, each in its own folder, then the summary.
int RunSeries(const RunOptions& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path report(options.reportDir);
    std::vector<autoplay::RunOutcome> outcomes;
    int worst = 0;
    for (int i = 1; i <= options.runs; ++i) {
        RunOptions one = options;
        one.runs = 1;
        one.seed = static_cast<uint64_t>(i);
        const std::filesystem::path dir = report / fmt::format("run-{}", i);
        one.reportDir = dir.string();
        if (!options.dataDir.empty())
            one.dataDir = (std::filesystem::path(options.dataDir) / dir.filename()).string();
        autoplay::RunOutcome outcome;
        outcome.seed = *one.seed;
        outcome.exitCode = RunOnce(one, out, err);
        worst = std::max(worst, outcome.exitCode);
        std::ifstream in(dir / "report.json");
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_object()) {
            const nlohmann::json milestones = j.value("milestones", nlohmann::json::object());
            for (const auto& [name, t] : milestones.items())
                if (t.is_number()) outcome.milestones[name] = t.get<double>();
            outcome.simulatedSeconds = j.value("simulatedSeconds", 0.0);
            outcome.wallSeconds = j.value("wallSeconds", 0.0);
            outcome.frames = j.value("frames", int64_t{0});
        }
        outcomes.push_back(std::move(outcome));
        if (g_stop) break;
    }
    std::string error;
    if (!autoplay::WriteRunsSummary(report, outcomes, error)) {
        err << "mergedig: --report: " << error << '\n';
        return 1;
    }
    return worst;
}

}  // namespace

int RunGame(const RunOptions& options, std::ostream& out, std::ostream& err) {
    if (options.runs > 1 && !options.reportDir.empty()) return RunSeries(options, out, err);
    return RunOnce(options, out, err);
}

namespace {

int RunOnce(const RunOptions& given, std::ostream& out, std::ostream& err) {
    // A report run without a data folder plays a new game in the report's own folder.
    RunOptions options = given;
    std::string freshData;
    if (!options.reportDir.empty() && options.dataDir.empty()) {
        freshData = (std::filesystem::path(options.reportDir) / "data").string();
        options.dataDir = freshData;
        options.newGame = true;
    }
    SignalScope signals;
    LogScope logs(err);
    const SteadyClock::time_point launch = g_firstRun ? ProcessStart() : SteadyClock::now();
    g_firstRun = false;
    Run run{options, 0, launch, out, err};
    g_logPath.clear();

    // Folders and the log file first, so everything after is in the log.
    host::DataDirs dirs;
    std::string error;
    if (!freshData.empty()) {
        // What an earlier game left there goes (only the files a game writes: the
        // saves and their backups, the log, the analytics lines).
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(freshData, ec)) {
            const std::string name = entry.path().filename().string();
            const bool ours = name.rfind(kStoreFile, 0) == 0 || name == kLogFile ||
                              (name.size() > 6 && name.compare(name.size() - 6, 6, ".jsonl") == 0);
            if (ours && entry.is_regular_file()) std::filesystem::remove(entry.path(), ec);
            if (ec)
                return run.Fail("cannot clear " + entry.path().string() + " for a new game: " + ec.message());
        }
    }
    if (!host::ResolveDataDirs(options.dataDir, dirs, error) || !host::CreateDataDirs(dirs, error))
        return run.Fail(error);
    host::Paths::SetData(dirs);
    // One game per data folder: a second one would write over the first one's progress.
    std::unique_ptr<host::FolderLock> lock = host::FolderLock::Acquire(dirs.data.string(), error);
    if (!lock) return run.Fail(error);
    const std::string logPath = host::Paths::StateFile(kLogFile).string();
    if (logs.OpenFile(logPath))
        g_logPath = logPath;
    else
        host::Log::Warning("cannot write the log file " + logPath + "; logging to the terminal only");
    host::Log::Info(std::string("mergedig ") + MERGEDIG_VERSION + " starting; saves in " +
                    dirs.data.string() + ", logs in " + dirs.state.string() + ", settings in " +
                    dirs.config.string());

    if (!options.exportSave.empty() || !options.importSave.empty()) return TransferSave(options, run);

    host::AssetRootSearch assets =
        host::FindAssetRoot(options.assets, host::ExecutableDir(), std::string(MERGEDIG_INSTALL_ASSETS));
    if (assets.root.empty()) {
        run.Fail(assets.error);
        return options.assets.empty() ? 1 : 2;
    }
    host::Paths::SetAssetRoot(assets.root);
    host::Log::Info("assets in " + assets.root.string());

    const uint64_t seed = options.seed
                              ? *options.seed
                              : static_cast<uint64_t>(host::Clock::UtcNowTicks()) ^ 0x9E3779B97F4A7C15ull;
    host::Random::Seed(seed);
    run.seed = seed;
    host::Log::Info("random seed " + std::to_string(seed) + " (repeat with --seed " + std::to_string(seed) +
                    ")");

    host::Engine engine;
    int code = 1;
    try {
        code = run.Play(engine);
    } catch (const std::exception& e) {
        code = run.Fail(std::string("the game stopped on an unexpected error: ") + e.what());
    } catch (...) {
        code = run.Fail("the game stopped on an unexpected error");
    }
    run.Finish(engine);
    // A run whose last save failed did not end well, whatever else happened.
    if (code == 0 && !run.saveFailure.empty())
        code = run.Fail("the last save failed (" + run.saveFailure +
                        "); what changed since the last good save is lost");
    return code;
}

}  // namespace
