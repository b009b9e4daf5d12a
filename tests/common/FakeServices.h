// Small fakes of the device and consent services.
//
// The analytics clients need no fake: the desktop ones built with an empty
// data directory keep their events in memory only (DesktopGameAnalytics(""),
// DesktopAttribution(""), DesktopSocialAppEvents(engine, "")).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/services/Consent.h"
#include "host/services/DeviceServices.h"

namespace host::testing {

// Consent whose answers the test gives (or, with autoAnswer, given at once).
class FakeConsentClient final : public ConsentClient {
public:
    ConsentStatus status = ConsentStatus::Unknown;
    ConsentStatus statusAfterUpdate = ConsentStatus::NotRequired;
    bool autoAnswer = false;
    int updates = 0, forms = 0;

    ConsentStatus Status() const override { return status; }
    bool IsConsentFormAvailable() const override { return statusAfterUpdate == ConsentStatus::Required; }
    void Update(const ConsentRequestParameters&, ConsentCompletion completion) override {
        ++updates;
        m_update = std::move(completion);
        if (autoAnswer) AnswerUpdate();
    }
    void LoadAndShowConsentFormIfRequired(ConsentCompletion completion) override {
        ++forms;
        m_form = std::move(completion);
        if (autoAnswer) AnswerForm();
    }
    void AnswerUpdate(std::optional<ConsentFormError> error = std::nullopt) {
        if (!error) status = statusAfterUpdate;
        if (auto fn = std::move(m_update)) fn(error);
    }
    void AnswerForm(std::optional<ConsentFormError> error = std::nullopt) {
        if (!error && status == ConsentStatus::Required) status = ConsentStatus::Obtained;
        if (auto fn = std::move(m_form)) fn(error);
    }

private:
    ConsentCompletion m_update, m_form;
};

class FakeHaptics final : public Haptics {
public:
    std::vector<HapticPreset> played;
    void Play(HapticPreset preset) override { played.push_back(preset); }
};

class FakeInstallSource final : public InstallSource {
public:
    std::string name;
    std::string GetPackageInstallerName() const override { return name; }
};

class FakeRatingDialog final : public RatingDialog {
public:
    int rates = 0, jumps = 0;
    void ShowRate() override { ++rates; }
    void ShowJumpRate() override { ++jumps; }
};

}  // namespace host::testing
