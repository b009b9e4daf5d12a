// PreferencesHooks: ties the preferences store to the engine's frame loop.
//
// Saves on pause, focus loss and quit, and ticks the store in the Present
// phase with the wall clock (a monotonic clock, seconds since the hooks were
// installed), so dirty entries reach the file at least once a real second.
// Game time plays no part: a headless run that simulates an hour in a few
// seconds saves a few times, not 3,600, and a killed process loses at most
// about a second of real time. Tests pass their own clock.
// The store must outlive the engine's hooks: make it an engine service or
// destroy it after the engine. Main thread only.
#pragma once

#include <functional>

namespace host {

class Engine;
class Preferences;

// Seconds on a monotonic wall clock since some fixed moment.
using WallSeconds = std::function<double()>;

// The system's monotonic clock, in seconds since its first call.
double MonotonicSeconds();

void InstallPreferencesHooks(Engine& engine, Preferences& store, WallSeconds wallClock = MonotonicSeconds);

}  // namespace host
