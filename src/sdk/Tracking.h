// Tracking: the advertising-tracking permission, which this platform does not ask for.
//
// The permission is never granted and never asked for; callBackEvent is
// never raised. CompareVersions compares version texts such as "14.5" and
// "15.0-beta2" (-1, 0, 1); nothing in the game calls it.
#pragma once

#include <functional>
#include <string_view>

#include "sdk/BundleEvent.h"

class Tracking {
public:
    static inline BundleEvent<> callBackEvent;

    static bool TryIsAdvertisingTracking() { return false; }
    static bool isTrackingAllow() { return false; }
    static void TryRequestTracking() {}
    static void ATTCallback() {}
    static void RequestAuthorizationAppTrackingTransparency(const std::function<void(int)>& callback) {}

    static int CompareVersions(std::string_view a, std::string_view b);
};
