// DesktopServices: the stand-ins, each under its interface.
#include "host/services/DesktopServices.h"

#include "host/services/AdNetwork.h"
#include "host/services/Analytics.h"
#include "host/services/Consent.h"
#include "host/services/DesktopAdNetwork.h"
#include "host/services/DeviceServices.h"

namespace host {

void InstallDesktopServices(Engine& engine, const ServiceSettings& settings, const std::string& dataDir) {
    engine.AddService<AdNetwork>(std::make_unique<DesktopAdNetwork>(engine, settings));
    engine.AddService<ConsentClient>(std::make_unique<DesktopConsentClient>(engine, settings));
    engine.AddService<GameAnalyticsClient>(std::make_unique<DesktopGameAnalytics>(dataDir));
    engine.AddService<AttributionClient>(std::make_unique<DesktopAttribution>(dataDir));
    engine.AddService<SocialAppEventsClient>(std::make_unique<DesktopSocialAppEvents>(engine, dataDir));
    engine.AddService<Haptics>(std::make_unique<DesktopHaptics>(settings));
    engine.AddService<InstallSource>(std::make_unique<DesktopInstallSource>(settings));
    engine.AddService<RatingDialog>(std::make_unique<DesktopRatingDialog>(settings));
}

}  // namespace host
