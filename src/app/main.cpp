// mergedig: the game's entry point.
//
// RunGame does the work and catches what the game throws; this is the last
// line for anything that escapes even that (the store is flushed there).
#include <cstdio>
#include <exception>

#include "app/App.h"
#include "host/core/Log.h"

int main(int argc, char** argv) {
    try {
        return RunGame(argc, argv);
    } catch (const std::exception& e) {
        host::Log::Error(std::string("mergedig stopped on an unexpected error: ") + e.what());
        std::fprintf(stderr, "mergedig: stopped on an unexpected error: %s\n", e.what());
    } catch (...) {
        host::Log::Error("mergedig stopped on an unexpected error");
        std::fprintf(stderr, "mergedig: stopped on an unexpected error\n");
    }
    const std::string log = CurrentLogPath();
    if (!log.empty()) std::fprintf(stderr, "mergedig: the log is at %s\n", log.c_str());
    return 1;
}
