// App: the mergedig program, from the command line to the last flush.
//
// RunGame parses the flags, finds the assets and the data folders, opens the
// log file and the preferences store, boots the scene in
// Scenes/Main.json and runs the frame loop until the frame or time limit, a
// quit request from the game, or SIGINT/SIGTERM; then it tells the game it
// quits, flushes the store and returns 0. Tests call it in-process.
//
// Exit codes: 0 done, 1 the game could not start or stopped on an error
// (the player is told where the log is), 2 a bad command line (usage printed).
//
// Until the window exists, a run without --headless says so and runs
// headless, paced to real time; the window flags are parsed and kept in
// RunOptions for it. Main thread only; one run at a time.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

struct RunOptions {
    bool headless = false;
    int64_t frames = -1;          // stop after this many frames; -1: no limit
    double seconds = -1;          // stop after this much simulated time; < 0: no limit
    double fixedDt = 1.0 / 60.0;  // frame time of a headless run
    // --fixed-dt with a window: fixed frames of fixedDt, not paced to the real clock, so a screenshot
    // shows the same moment of play however slow the machine is.
    bool fixedSteps = false;
    std::optional<uint64_t> seed;
    std::string dataDir;  // saves, logs and settings all here when set
    std::string assets;   // the assets folder when set
    bool stats = false;
    bool audio = false;  // --audio: a headless run plays through the mixer as well
    // For the window (not there yet): kept so the flags already work.
    int windowWidth = 0, windowHeight = 0;  // --windowed WxH; 0: default
    bool fullscreen = false;
    std::string screenshot;   // --screenshot FILE
    int64_t atFrame = -1;     // --at-frame N: the frame of the screenshot; -1: the last
    double speed = 1.0;       // game time per real time in a paced run
    bool realtime = false;    // --realtime: a headless run paced to the wall clock (at --speed)
    std::string saveJournal;  // --save-journal FILE: a JSON line per save of the store
    bool autoplay = false;
    std::string policy = "greedy";  // --policy: the bot's way of spending (greedy, saver)
    std::string reportDir;          // --report DIR: report.json and progress.svg of the run
    int runs = 1;                   // --runs N: N runs with seeds 1..N (needs --report)
    std::string inputScript;        // --input-script FILE: timed input actions to replay
    std::string language;           // --language NAME: en or zh over the system's language ("" keeps it)
    // --export-save FILE / --import-save FILE: move the save to or from one file instead of playing.
    std::string exportSave;
    std::string importSave;
    // Set by the run itself: the game starts new (a report's own folder), so a
    // headless bot run may start its simulated clock at a fixed moment.
    bool newGame = false;
};

struct ParsedArgs {
    bool run = false;  // false: exit with exitCode (help, version, bad flags)
    int exitCode = 0;
    RunOptions options;
};

// Parses argv; help and version go to out, problems and usage to err.
ParsedArgs ParseArgs(int argc, const char* const argv[], std::ostream& out, std::ostream& err);
// The usage text of --help.
std::string Usage();

// The whole program: std::cout and std::cerr.
int RunGame(int argc, const char* const argv[]);
int RunGame(int argc, const char* const argv[], std::ostream& out, std::ostream& err);
int RunGame(const RunOptions& options, std::ostream& out, std::ostream& err);

// What SIGINT and SIGTERM do: the loop stops at the next frame, flushes and returns 0.
void RequestStop();

// For main's last-resort handler: where the log file of the current or last run is ("" if none).
std::string CurrentLogPath();
