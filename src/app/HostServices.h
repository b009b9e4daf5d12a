// HostServices: installs the host's platform services on a new engine.
//
// Tweens and animators, sound (silent when headless unless audio asks for the device), navigation, web requests and the desktop
// stand-ins of the ad network, consent, analytics, haptics, install source and
// rating dialog. Their settings come from <config dir>/services.json and the
// environment; the analytics files go to the data directory.
#pragma once

#include "host/core/Engine.h"

void InstallHostServices(host::Engine& engine, bool headless, bool audio = false);
