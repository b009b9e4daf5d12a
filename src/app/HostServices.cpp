// HostServices: one place where the app wires the host's services.
#include "app/HostServices.h"

#include "host/anim/AnimationSystems.h"
#include "host/assets/Paths.h"
#include "host/audio/AudioBackend.h"
#include "host/audio/SoundSystem.h"
#include "host/nav/RecastNavigation.h"
#include "host/net/CurlWebRequests.h"
#include "host/services/DesktopServices.h"
#include "host/services/ServiceSettings.h"

// Wires one engine for a run: the settings are read first because the desktop services take them,
// then the services are installed in turn. Navigation, sound and web requests are created here and
// their ownership moves on through unique_ptr, so this function keeps nothing after it returns.
// The two flags affect only the sound.
void InstallHostServices(host::Engine& engine, bool headless, bool audio) {
    const auto& dirs = host::Paths::Data();
    host::ServiceSettings settings = host::ServiceSettings::Load((dirs.config / "services.json").string());
    host::InstallAnimation(engine);
    host::InstallDesktopServices(engine, settings, dirs.data.string());
    host::InstallNavigation(engine, std::make_unique<host::RecastNavigation>());
    // Only headless without audio gets the null backend; headless with audio uses the SDL one but
    // still asks for it to open at once.
    std::unique_ptr<host::AudioBackend> backend;
    if (headless && !audio)
        backend = std::make_unique<host::NullAudioBackend>();
    else
        backend = std::make_unique<host::SdlMixerBackend>();
    // The device opens beside the first frames: a slow audio server does not hold them back.
    host::InstallSoundSystem(engine, std::make_unique<host::SoundSystem>(
                                         std::move(backend), host::Paths::Asset("Sounds").string(),
                                         headless ? host::AudioOpen::Now : host::AudioOpen::InBackground));
    engine.AddService<host::WebRequests>(std::make_unique<host::CurlWebRequests>(engine));
}
