// Consent: the desktop consent client.
#include "host/services/Consent.h"

#include "host/core/Log.h"
#include "host/core/Time.h"

namespace host {

// Plays out a consent flow from the settings, with m_status as the shared result. Update refreshes
// that status after a delay; LoadAndShowConsentFormIfRequired then opens the form or queues an
// answer. Frame, hooked to the Input phase, runs queued answers, handles the accept press and
// redraws, so nothing completes without it.
const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

ConsentClient* ConsentClient::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetService<ConsentClient>() : nullptr;
}

namespace {
// Matching is case-sensitive. "error" and unrecognised text both give Unknown, which does not
// allow ad requests.
ConsentStatus FromSetting(const std::string& s) {
    if (s == "notRequired") return ConsentStatus::NotRequired;
    if (s == "obtained") return ConsentStatus::Obtained;
    if (s == "required") return ConsentStatus::Required;
    return ConsentStatus::Unknown;
}
}  // namespace

DesktopConsentClient::DesktopConsentClient(Engine& engine, const ServiceSettings& settings)
    : m_engine(engine), m_settings(settings), m_status(FromSetting(settings.consentStatus)) {
    m_hook = engine.AddPhaseHook(FramePhase::Input, [this] { Frame(); });
}

DesktopConsentClient::~DesktopConsentClient() {
    m_engine.RemoveHook(m_hook);
}

// Reads the setting, not m_status, so accepting the form does not change the answer.
bool DesktopConsentClient::IsConsentFormAvailable() const {
    return m_settings.consentStatus == "required";
}

void DesktopConsentClient::Update(const ConsentRequestParameters&, ConsentCompletion completion) {
    m_deferred.After(Time::UnscaledTime(), m_settings.consentDelay, [this, completion] {
        // A failed update leaves m_status as it was, including a consent already obtained.
        if (m_settings.consentStatus == "error") {
            if (completion) completion(ConsentFormError{2, "Consent information could not be fetched."});
            return;
        }
        // A consent given earlier in this run stays given.
        if (m_status != ConsentStatus::Obtained) m_status = FromSetting(m_settings.consentStatus);
        if (completion) completion(std::nullopt);
    });
}

void DesktopConsentClient::LoadAndShowConsentFormIfRequired(ConsentCompletion completion) {
    if (m_status != ConsentStatus::Required || m_formShowing) {
        // Captured now because the form may be accepted before the queued answer runs. When not
        // busy, the answer is success for every status other than Required.
        const bool busy = m_formShowing;
        m_deferred.After(Time::UnscaledTime(), 0, [completion, busy] {
            if (!completion) return;
            if (busy)
                completion(ConsentFormError{3, "A consent form is already showing."});
            else
                completion(std::nullopt);
        });
        return;
    }
    m_formShowing = true;
    m_formCompletion = std::move(completion);
    Log::Debug("consent: form shown");
}

std::optional<OverlayView> DesktopConsentClient::Overlay() const {
    if (!m_formShowing) return std::nullopt;
    OverlayView v;
    v.title = "Privacy choices";
    v.text = "This game shows advertisements. Accept to continue.";
    v.buttonLabel = "Accept";
    v.button = OverlayBottomButton();
    return v;
}

void DesktopConsentClient::Frame() {
    m_deferred.Run(Time::UnscaledTime());
    Scene& scene = m_engine.scene();
    // One press, one accept: the form's button while an EventSystem reads the pointer,
    // else the headless check.
    const bool clicked = m_canvas.TakeButtonClick();
    const bool pressed = clicked || (!ServiceOverlayCanvas::EventSystemTakesInput(scene) &&
                                     OverlayButtonPressed(OverlayBottomButton()));
    if (m_formShowing && pressed) {
        // All state is settled before the completion runs, so the callback already sees Obtained
        // and no form showing.
        m_formShowing = false;
        m_status = ConsentStatus::Obtained;
        Log::Debug("consent: form accepted");
        ConsentCompletion done = std::move(m_formCompletion);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        m_formCompletion = nullptr;
        if (done) done(std::nullopt);
    }
    // Drawn last, so an accepted form disappears in the same frame.
    m_canvas.Sync(scene, Overlay(), {});
}

}  // namespace host
