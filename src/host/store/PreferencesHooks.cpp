// PreferencesHooks: the app-event and Present-phase hooks of the store.
#include "host/store/PreferencesHooks.h"

#include <chrono>

#include "host/core/Engine.h"
#include "host/store/Preferences.h"

namespace host {

double MonotonicSeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void InstallPreferencesHooks(Engine& engine, Preferences& store, WallSeconds wallClock) {
    Preferences* p = &store;
    if (!wallClock) wallClock = MonotonicSeconds;
    engine.AddAppEventHook([p](AppEvent event) {
        if (event == AppEvent::Paused || event == AppEvent::FocusLost || event == AppEvent::Quit) p->Save();
    });
    // The store measures its second from the first tick it sees.
    engine.AddPhaseHook(FramePhase::Present, [p, clock = std::move(wallClock)] { p->Tick(clock()); });
}

}  // namespace host
