// PreferencesHooks: the app-event and Present-phase hooks of the store.
#include "host/store/PreferencesHooks.h"

#include "host/core/Engine.h"
#include "host/core/Time.h"
#include "host/store/Preferences.h"

namespace host {

void InstallPreferencesHooks(Engine& engine, Preferences& store) {
    Preferences* p = &store;
    engine.AddAppEventHook([p](AppEvent event) {
        if (event == AppEvent::Paused || event == AppEvent::FocusLost || event == AppEvent::Quit) p->Save();
    });
    engine.AddPhaseHook(FramePhase::Present, [p] { p->Tick(Time::RealtimeSinceStartup()); });
}

}  // namespace host
