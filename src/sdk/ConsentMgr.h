// ConsentMgr: gathers advertising consent through the consent client.
//
// Init raises ConsentCallBackEvent at once when consent is already settled
// (obtained or not required), then asks the client for fresh information
// and, when a form is required, lets the client show it; when that finishes,
// with or without an error, the event is raised (again). Consent orders the
// bundle's start but never blocks it; CanRequestAds is offered and not
// consulted. A missing consent client counts as an error answer.
// Plain singleton; main thread only.
#pragma once

#include <optional>
#include <string>

#include "sdk/BundleEvent.h"
#include "sdk/Singleton.h"

class ConsentMgr : public Singleton<ConsentMgr> {
public:
    static constexpr const char* TAG = "ConsentMgr";

    BundleEvent<> ConsentCallBackEvent;
    std::optional<bool> _isInitialized;

    ConsentMgr() = default;
    ~ConsentMgr();
    void Init();
    bool CanRequestAds() const;

private:
    void GatherConsent();
    void Complete(const std::optional<std::string>& error);
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
