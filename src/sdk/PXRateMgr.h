// PXRateMgr: the store rating prompt, through the platform's rating bridge.
//
// ShowRate asks for the in-app rating dialog, ShowJumpRate opens the store
// page (host::RatingDialog). A missing bridge is logged as an error.
#pragma once

class PXRateMgr {
public:
    static constexpr const char* PluginClass = "com.aar.rate.RateUtils";
    static void ShowRate();
    static void ShowJumpRate();
};
