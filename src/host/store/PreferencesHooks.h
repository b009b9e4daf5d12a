// PreferencesHooks: ties the preferences store to the engine's frame loop.
//
// Saves on pause, focus loss and quit, and ticks the store in the Present
// phase with Time::RealtimeSinceStartup(), so dirty entries reach the file at
// least once a second. Headless runs with a fixed frame time advance that
// clock by the frame time, so "a second" is then a second of frames.
// The store must outlive the engine's hooks: make it an engine service or
// destroy it after the engine. Main thread only.
#pragma once

namespace host {

class Engine;
class Preferences;

void InstallPreferencesHooks(Engine& engine, Preferences& store);

}  // namespace host
