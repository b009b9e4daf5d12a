// ConsentMgr: the consent steps before the bundle starts.
#include "sdk/ConsentMgr.h"

#include "host/services/Consent.h"
#include "sdk/PXLog.h"

// Asks the host's consent client for fresh consent information and raises ConsentCallBackEvent
// when the attempt ends. GatherConsent starts a chain of callbacks, first the update and then the
// form if one is needed, and every branch ends in Complete unless the manager has gone meanwhile.
// The event carries no result, and one Init can raise it twice, so a listener must subscribe
// before Init and cope with a second call.
ConsentMgr::~ConsentMgr() = default;

bool ConsentMgr::CanRequestAds() const {
    const host::ConsentClient* client = host::ConsentClient::Current();
    return client && client->CanRequestAds();
}

void ConsentMgr::Init() {
    // The ad network raises every callback on the main thread during the
    // frame loop (its contract), and the desktop pauses nothing while an ad
    // shows, so there is nothing to configure before consent.
    const host::ConsentClient* client = host::ConsentClient::Current();
    if (client && client->CanRequestAds()) ConsentCallBackEvent.Raise();
    GatherConsent();
}

void ConsentMgr::GatherConsent() {
    PXLog::Log(TAG, "Google Mobile Ads gathering consent.");
    host::ConsentClient* client = host::ConsentClient::Current();
    if (!client) {
        Complete(std::string("no consent client"));
        return;
    }
    PXLog::Log(TAG, "Google Mobile Ads gathering consent.");
    // The callbacks hold m_alive weakly, so they do not prolong the manager's life. Once it is
    // destroyed, expired() is true and they return before touching this.
    std::weak_ptr<int> alive = m_alive;
    host::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    client->Update(parameters, [this, alive](const std::optional<host::ConsentFormError>& error) {
        if (alive.expired()) return;
        if (error) {
            Complete(error->message);
            return;
        }
        // Looked up again because the client may have changed or gone before the answer arrived.
        host::ConsentClient* c = host::ConsentClient::Current();
        if (!c) {
            Complete(std::string("no consent client"));
            return;
        }
        if (c->CanRequestAds()) {
            Complete(std::nullopt);
            return;
        }
        c->LoadAndShowConsentFormIfRequired(
            [this, alive](const std::optional<host::ConsentFormError>& formError) {
                if (alive.expired()) return;
                if (formError)
                    Complete(formError->message);
                else
                    Complete(std::nullopt);
            });
    });
}

void ConsentMgr::Complete(const std::optional<std::string>& error) {
    if (error) {
        PXLog::LogE(TAG, "Failed to gather consent with error: " + *error);
    } else {
        const host::ConsentClient* client = host::ConsentClient::Current();
        PXLog::Log(TAG,
                   std::string("Google Mobile Ads consent updated: ") +
                       host::ConsentStatusName(client ? client->Status() : host::ConsentStatus::Unknown));
    }
    // Raised after a failure too, otherwise a listener waiting to start the bundle would hear
    // nothing.
    ConsentCallBackEvent.Raise();
}
