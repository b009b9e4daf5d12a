// The desktop side of a run: the save moved out and back with the command
// line, sound through the mixer, and the remembered window place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "common/LogGuard.h"
#include "common/ScratchDir.h"
#include "host/store/Preferences.h"
#include "host/store/SaveTransfer.h"
#include "host/window/WindowPlace.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;

// Runs the game through RunGame with different command lines and checks what each run prints and
// leaves in its data folder: the store, the log and the window file. Game puts the program name
// and the folder arguments around those of the test, Stored takes a snapshot of the store once a
// run has returned, and SameEntries compares two snapshots. The export test depends on its order:
// play, export, delete the store, start anew, import.
struct DesktopGameRun {
    int code;
    std::string out, err;
};

DesktopGameRun Game(std::vector<std::string> args, const ScratchDir& data) {
    // args is the function's own copy, and its first element has to be the program name, as in a
    // real argv.
    args.insert(args.begin(), "mergedig");
    args.insert(args.end(), {"--data-dir", data.path().string(), "--assets", MERGEDIG_ASSETS_DIR});
    std::vector<const char*> argv;
    // The pointers are taken only after both inserts, because an insert can move the strings.
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int code = RunGame(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

std::vector<host::SavedEntry> Stored(const ScratchDir& data) {
    auto opened = host::Preferences::Open((data / "prefs.sqlite").string());
    // An ASSERT cannot be used in a function that returns a value, so a failed open is recorded
    // here and an empty list goes back.
    EXPECT_TRUE(opened.store) << opened.error;
    return opened.store ? host::SnapshotStore(*opened.store) : std::vector<host::SavedEntry>{};
}

// Entries are compared by position, so both snapshots must list them in the same order.
bool SameEntries(const std::vector<host::SavedEntry>& a, const std::vector<host::SavedEntry>& b) {
    if (a.size() != b.size()) return false;
    // A NaN is unequal even to itself, so the float test also accepts two NaNs as the same value.
    for (size_t n = 0; n < a.size(); ++n)
        if (a[n].key != b[n].key || a[n].type != b[n].type || a[n].i != b[n].i || a[n].s != b[n].s ||
            !(a[n].f == b[n].f || (a[n].f != a[n].f && b[n].f != b[n].f)))
            return false;
    return true;
}

TEST(DesktopRun, ExportWipeImportOfAPlayedGameGivesBackItsSave) {
    ScratchDir data, elsewhere;
    ASSERT_EQ(Game({"--headless", "--frames", "240", "--seed", "3"}, data).code, 0);
    const std::vector<host::SavedEntry> played = Stored(data);
    // Keeps the comparisons below from passing on empty or nearly empty lists.
    ASSERT_GT(played.size(), 10u);
    // The space in the name checks that the path is taken as one argument.
    const std::string file = (elsewhere / "my save.json").string();

    DesktopGameRun r = Game({"--export-save", file}, data);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("exported to " + file), std::string::npos) << r.out;

    // Wiped: the next start is a first start.
    for (const auto& e : fs::directory_iterator(data.path()))
        if (e.path().filename().string().rfind("prefs.sqlite", 0) == 0) fs::remove(e.path());
    // The match on the start of the name also removes files such as prefs.sqlite-wal, which SQLite
    // may keep beside the database.
    ASSERT_EQ(Game({"--headless", "--frames", "30"}, data).code, 0);
    // Shows that the wipe took effect; otherwise the equality after the import could hold with
    // nothing imported.
    EXPECT_FALSE(SameEntries(Stored(data), played));

    r = Game({"--import-save", file}, data);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("is imported; the save it replaced is kept as "), std::string::npos) << r.out;
    EXPECT_TRUE(SameEntries(Stored(data), played));
    // The game plays on from it.
    EXPECT_EQ(Game({"--headless", "--frames", "30"}, data).code, 0);
}

TEST(DesktopRun, ABadImportFileIsRefusedAndTheSaveStaysAsItWas) {
    ScratchDir data, elsewhere;
    ASSERT_EQ(Game({"--headless", "--frames", "60"}, data).code, 0);
    const std::vector<host::SavedEntry> before = Stored(data);
    // The format and version are whole and the text stops inside its first entry, so the refusal
    // is about the cut and not about a foreign file.
    elsewhere.Write("cut.json", "{\"format\": \"MergeDig save\", \"version\": 1, \"entries\": [[\"a\"");
    DesktopGameRun r = Game({"--import-save", (elsewhere / "cut.json").string()}, data);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("damaged or cut short"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the save is unchanged"), std::string::npos) << r.err;
    EXPECT_TRUE(SameEntries(Stored(data), before));
    // Both at once is a bad command line.
    EXPECT_EQ(Game({"--import-save", "a", "--export-save", "b"}, data).code, 2);
}

TEST(DesktopRun, AHeadlessRunWithAudioPlaysThroughTheMixerWithoutAnError) {
    ScratchDir data;
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may make the pointer from getenv invalid; after that, before is
    // only tested for null.
    const std::string saved = before ? before : "";
    // SDL's dummy driver accepts sound without an audio device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DesktopGameRun r = Game({"--headless", "--audio", "--frames", "400", "--seed", "5"}, data);
    // The environment belongs to the whole process, so it is put back for later tests; unset and
    // empty are kept apart.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("error"), std::string::npos) << r.err;
    const std::string log = data.Read("mergedig.log");
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_NE(log.find("audio: playing through the audio device"), std::string::npos) << log;
    for (const char* trouble :
         {"plays silently", "could not be read", "no sound '", "is not find in SoundConfig"})
        EXPECT_EQ(log.find(trouble), std::string::npos) << trouble << "\n" << log;
}

TEST(DesktopRun, TheWindowOpensWhereTheLastRunLeftIt) {
    ScratchDir data;
    host::WindowPlace place;
    // Differs from the 450 by 800 that the run falls back to below, so finding it again shows that
    // the file was used.
    place.size = {360, 640};
    ASSERT_TRUE(host::SaveWindowPlace((data / "window.json").string(), place));
    DesktopGameRun r = Game({"--frames", "3"}, data);
    // The run has no --headless and needs a display; only that failure skips the test.
    if (r.code != 0 && r.err.find("no display") != std::string::npos) GTEST_SKIP() << "no display";
    ASSERT_EQ(r.code, 0) << r.err;
    std::optional<host::WindowPlace> after = host::LoadWindowPlace((data / "window.json").string());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->size, glm::ivec2(360, 640));
    EXPECT_FALSE(after->fullscreen);
    // A file edited into nonsense is named and the defaults stand.
    data.Write("window.json", "{\"width\": 5}");
    r = Game({"--frames", "3"}, data);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("window.json: no window size"), std::string::npos) << r.err;
    after = host::LoadWindowPlace((data / "window.json").string());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->size, glm::ivec2(450, 800));
}

}  // namespace
