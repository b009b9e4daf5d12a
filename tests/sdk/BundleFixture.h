// A bundle test bed: an engine with the fake ad network and consent client,
// in-memory analytics clients, an in-memory store, a fake clock and a log
// capture. Frames are stepped with a fixed frame time; nothing sleeps.
#pragma once

#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/FakeAdNetwork.h"
#include "common/FakeServices.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/core/Time.h"
#include "host/services/Analytics.h"
#include "host/store/Preferences.h"
#include "sdk/AdManager.h"
#include "sdk/AdsHandler.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/ConsentMgr.h"
#include "sdk/PXSDKBundleBehaviour.h"
#include "sdk/SDKBundle.h"

namespace bundle_test {

// Gives each test a fresh engine with replaceable services and reads back what those services
// recorded. SetUp installs the store and settings and builds the engine; a test then prepares the
// fakes, adds a bootstrap and steps frames. The engine owns the services and the scene, so
// pointers into either end with it, and MakeEngine refills the service pointers for a new run.
// Several parts of the bundle keep static state, which TearDown clears so that one test cannot
// affect the next.
inline SDKBundleSettings TestSettings() {
    SDKBundleSettings s;
    s.androidRewardAdUnitID = "unit-r";
    s.androidInterstitialAdUnitID = "unit-i";
    s.androidBannerAdUnitID = "unit-b";
    return s;
}

// Members are destroyed in reverse order of declaration, so the engine goes before the store, the
// log capture and the clock that its objects may use.
class BundleTest : public ::testing::Test {
protected:
    // Date expectations in the tests build on this start, 10 March 2026 at 9:30.
    host::ScopedFakeClock clock{host::TicksFromDateTime({2026, 3, 10, 9, 30, 0})};
    host::ScopedLogCapture log;
    std::unique_ptr<host::Preferences> store = host::Preferences::InMemory();
    std::unique_ptr<host::Engine> engine;
    // These pointers do not own anything. They are valid for the current engine only and change
    // with every MakeEngine.
    host::testing::FakeAdNetwork* ads = nullptr;
    host::testing::FakeConsentClient* consent = nullptr;
    host::DesktopGameAnalytics* ga = nullptr;
    host::DesktopAttribution* attribution = nullptr;
    host::DesktopSocialAppEvents* social = nullptr;
    host::testing::FakeInstallSource* installer = nullptr;
    host::testing::FakeRatingDialog* rating = nullptr;

    void SetUp() override {
        host::Time::Reset();
        host::Preferences::SetCurrent(store.get());
        SDKBundle::UseSettings(TestSettings());
        MakeEngine();
    }
    // The store stays current until the engine and its objects are gone, and is then unset because
    // it dies with the fixture. IsCheckKey is static and would carry a true into the next test.
    void TearDown() override {
        AnalyticsManager::Reset();
        ConsentMgr::Release();
        engine.reset();
        SDKBundle::ResetSettings();
        PXSDKBundleBehaviour::IsCheckKey = false;
        host::Preferences::SetCurrent(nullptr);
        host::Time::Reset();
    }

    // A new engine with fresh services, as a new start of the game (the store stays).
    void MakeEngine() {
        // Assigning a new engine directly would construct it while the old one still lived, so the
        // old run is ended first.
        engine.reset();
        host::Time::Reset();
        engine = std::make_unique<host::Engine>();
        ads = Add<host::AdNetwork, host::testing::FakeAdNetwork>();
        consent = Add<host::ConsentClient, host::testing::FakeConsentClient>();
        ga = Add<host::GameAnalyticsClient, host::DesktopGameAnalytics>("");
        attribution = Add<host::AttributionClient, host::DesktopAttribution>("");
        // This client takes the engine itself as an argument, so it can only be made once the new
        // engine exists.
        social = Add<host::SocialAppEventsClient, host::DesktopSocialAppEvents>(*engine, "");
        installer = Add<host::InstallSource, host::testing::FakeInstallSource>();
        rating = Add<host::RatingDialog, host::testing::FakeRatingDialog>();
    }

    // Registers F under the interface I, by which the service is looked up, and returns the
    // concrete type so that tests can reach the fake's own controls.
    template <class I, class F, class... A>
    F* Add(A&&... args) {
        auto service = std::make_unique<F>(std::forward<A>(args)...);
        // The pointer is taken before the move, which leaves service null.
        F* raw = service.get();
        engine->AddService<I>(std::move(service));
        return raw;
    }

    PXSDKBundleBehaviour* AddBootstrap(::PXLogLevel level = ::PXLogLevel::DEBUG) {
        auto object = std::make_unique<host::GameObject>("PXSDKBundle");
        auto* b = object->AddComponent<PXSDKBundleBehaviour>();
        // The level must be set before the object enters the scene, because the bootstrap
        // initialises during that Add.
        b->PXLogLevel = level;
        engine->scene().Add(std::move(object));
        return b;
    }

    // AdManager and AdsHandler initialised as the bundle start does it.
    AdManager* StartAds() {
        AdManager* m = AdManager::Instance();
        m->Init();
        return m;
    }

    // The default frame is a quarter second: 4 frames make a second and 240 a minute, without
    // rounding.
    void Step(int frames = 1, double dt = 0.25) {
        for (int i = 0; i < frames; ++i) engine->Step(dt);
    }

    // Design event ids recorded by the game analytics client, in order.
    std::vector<std::string> Design() const {
        std::vector<std::string> out;
        for (const auto& e : ga->Events())
            if (e["kind"] == "design") out.push_back(e["id"].get<std::string>());
        return out;
    }
    // Whole ids are compared, so "minutes:1" does not count "minutes:10".
    size_t CountDesign(const std::string& id) const {
        size_t n = 0;
        for (const auto& d : Design()) n += d == id;
        return n;
    }
    // Funnel parts ("ad_aa_Total_Event:<part>") in order.
    std::vector<std::string> Funnel() const {
        std::vector<std::string> out;
        // Only ids that begin with the prefix count, and just the remainder is kept:
        // "ad_aa_Total_Event:x" gives "x".
        const std::string prefix = "ad_aa_Total_Event:";
        for (const auto& d : Design())
            if (d.rfind(prefix, 0) == 0) out.push_back(d.substr(prefix.size()));
        return out;
    }
    size_t CountFunnel(const std::string& part) const {
        size_t n = 0;
        for (const auto& f : Funnel()) n += f == part;
        return n;
    }
    // Keeps the names of entries of kind "event" in order and passes over entries of other kinds.
    std::vector<std::string> AttributionEvents() const {
        std::vector<std::string> out;
        for (const auto& e : attribution->Events())
            if (e["kind"] == "event") out.push_back(e["name"].get<std::string>());
        return out;
    }
    size_t CountLoads(const std::string& what) const {
        size_t n = 0;
        for (const auto& l : ads->log) n += l == what;
        return n;
    }
};

}  // namespace bundle_test
