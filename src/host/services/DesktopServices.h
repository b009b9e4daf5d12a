// DesktopServices: adds every desktop stand-in to an engine at once.
//
// The app calls InstallDesktopServices at start with the settings (from
// <config dir>/services.json and the environment) and the data directory for
// the analytics files. Each service is then found through its interface's
// Current() (AdNetwork::Current(), ConsentClient::Current(), ...).
#pragma once

#include <string>

#include "host/core/Engine.h"
#include "host/services/ServiceSettings.h"

namespace host {

void InstallDesktopServices(Engine& engine, const ServiceSettings& settings, const std::string& dataDir);

}  // namespace host
