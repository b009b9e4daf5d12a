// ConsentClient: the advertising consent (user messaging) client.
//
// The status is what the client knows now: at start the status stored from
// the last run (on the desktop: from settings). Update asks for fresh consent
// information and completes with an error or without; then, when consent is
// required, LoadAndShowConsentFormIfRequired shows the form and completes when
// it is dismissed. Completions come on the main thread in the frame loop.
//
// DesktopConsentClient: the status comes from the settings' consentStatus:
// "notRequired", "obtained", "required" (a form to show; accepting it makes
// the status obtained) or "error" (the update fails). The form is a
// full-screen panel with one button, drawn by a ServiceOverlayCanvas (the
// scene object kOverlayObjectName).
// Ownership: an engine service. Threading: main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/core/Engine.h"
#include "host/services/DeferredCalls.h"
#include "host/services/ServiceOverlay.h"
#include "host/services/ServiceOverlayCanvas.h"
#include "host/services/ServiceSettings.h"

namespace host {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus status);

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct ConsentFormError {
    int code = 0;
    std::string message;
};

using ConsentCompletion = std::function<void(const std::optional<ConsentFormError>&)>;

class ConsentClient {
public:
    virtual ~ConsentClient() = default;
    static ConsentClient* Current();

    virtual ConsentStatus Status() const = 0;
    bool CanRequestAds() const {
        const ConsentStatus s = Status();
        return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
    }
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void Update(const ConsentRequestParameters& parameters, ConsentCompletion completion) = 0;
    virtual void LoadAndShowConsentFormIfRequired(ConsentCompletion completion) = 0;
};

class DesktopConsentClient final : public ConsentClient {
public:
    DesktopConsentClient(Engine& engine, const ServiceSettings& settings);
    ~DesktopConsentClient() override;

    ConsentStatus Status() const override { return m_status; }
    bool IsConsentFormAvailable() const override;
    void Update(const ConsentRequestParameters& parameters, ConsentCompletion completion) override;
    void LoadAndShowConsentFormIfRequired(ConsentCompletion completion) override;

    // The form on screen, for drawing and for the autoplay bot.
    std::optional<OverlayView> Overlay() const;
    // The frame hook: due answers, the accept button, then the form's objects.
    void Frame();

    static constexpr const char* kOverlayObjectName = "ConsentOverlay";

private:
    Engine& m_engine;
    Engine::HookId m_hook = 0;
    ServiceSettings m_settings;
    DeferredCalls m_deferred;
    ConsentStatus m_status = ConsentStatus::Unknown;
    bool m_formShowing = false;
    ConsentCompletion m_formCompletion;
    ServiceOverlayCanvas m_canvas{kOverlayObjectName};
};

}  // namespace host
