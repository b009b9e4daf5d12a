// SaveJournal: one line per save of the store, for tools that kill the game
// and check what it kept (--save-journal FILE).
//
// Each line is a JSON object, written and flushed when the store opens and
// after every save that reached the file:
//   {"event":"open","wall":1767090000.123,"saves":41,"playTime":812.5,"gold":"1234.5"}
//   {"event":"save", ...}
// wall is the system's real-time clock in seconds since 1970 (not the game's
// clock, which a headless bot run fakes), saves the store's own count of its
// commits, playTime the saved "gamePlayTime" and gold the saved gold of the
// current world, each as the store holds it after that save. One "play"
// line follows the run's first frame (play time runs from there), and a
// "frame" line follows any frame a quarter of a real second after the last
// line: its play time is the one reached, not yet saved, so a tool can tell
// how much play a kill cut off even when the machine stalled. Nothing else
// of the save is written. The journal belongs to the run and must outlive
// the store's saved handler (Stop removes it). Main thread only.
#pragma once

#include <cstdio>
#include <string>

namespace host {
class Preferences;
}

class SaveJournal {
public:
    SaveJournal() = default;
    ~SaveJournal();
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // Opens file for appending and writes the "open" line; false with error when it cannot be written.
    bool Start(const std::string& file, host::Preferences& store, std::string& error);
    // Lets go of the store's handler and closes the file.
    void Stop();
    // A line for event ("play") with the store as it is; nothing when not started.
    void Write(const char* event);
    // After each frame: a "frame" line when a quarter of a second has passed since the last line.
    void AfterFrame();

private:
    double m_lastLine = 0.0;  // the wall time of the last line
    host::Preferences* m_store = nullptr;
    std::FILE* m_file = nullptr;
};
