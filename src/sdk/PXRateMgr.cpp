// PXRateMgr: calls into the rating bridge.
#include "sdk/PXRateMgr.h"

#include <string>

#include "host/services/DeviceServices.h"
#include "sdk/PXLog.h"

namespace {
// Fetches the host's rating dialog anew for each request and forwards the call to it. Without a
// dialog the helper returns null and the request is dropped after the log line.
host::RatingDialog* Bridge(const char* method) {
    host::RatingDialog* dialog = host::RatingDialog::Current();
    if (!dialog)
        PXLog::LogE("PXRateMgr", std::string(PXRateMgr::PluginClass) + "." + method + ": no rating bridge");
    return dialog;
}
}  // namespace

void PXRateMgr::ShowRate() {
    if (auto* d = Bridge("ShowRate")) d->ShowRate();
}

void PXRateMgr::ShowJumpRate() {
    if (auto* d = Bridge("ShowJumpRate")) d->ShowJumpRate();
}
