// The bundle's bootstrap: consent before start, the 60 s wait, the install
// source, misplaced or missing pieces, the frame-rate label and the singletons.
#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include "sdk/BundleFixture.h"
#include "sdk/ConsentMgr.h"
#include "sdk/PXCoDelegator.h"
#include "sdk/PXSDKTime.h"

namespace bundle_test {
namespace {

// Puts a bootstrap object into a test engine, then plays the outside world by hand: fake clients
// answer when told to and time moves only with Step. What the bundle did is read from the ad
// handler, the bootstrap's own fields and the captured log. Settings and fake answers have to be
// prepared before AddBootstrap, because the bootstrap does its first work inside that call. A
// missing ad handler counts as not started, so the check can be made at any moment of a run.
bool Started() {
    return AdsHandler::Peek() && AdsHandler::Peek()->IsInitSuccess();
}

class BootstrapTest : public BundleTest {};

TEST_F(BootstrapTest, SettledConsentStartsTheBundleInsideInitBeforeTheLogLevelAndTheInstallCheck) {
    consent->status = host::ConsentStatus::Obtained;
    installer->name = "com.android.vending";
    PXSDKBundleBehaviour* b = AddBootstrap(::PXLogLevel::ERROR);
    EXPECT_TRUE(Started());
    // No frame has been stepped yet, so a settled status must start the bundle within AddBootstrap
    // itself.
    EXPECT_EQ(b->_isInitialized, std::optional<bool>(true));
    EXPECT_FALSE(b->isWaitCallBack);
    // Logged while the level was still DEBUG; the install source came after ERROR was applied.
    EXPECT_TRUE(log->Contains(" PXSDKBundle/PXSDKBundle: Initializing GDPR"));
    EXPECT_TRUE(log->Contains(" PXSDKBundle/PXSDKBundle: Initializing Analytics"));
    EXPECT_TRUE(log->Contains(" PXSDKBundle/PXSDKBundle: Initializing Ads"));
    EXPECT_FALSE(log->Contains(" PXSDKBundle/PXSDKBundle: Install Source_com.android.vending"));
    // With the Install Source line silenced by the ERROR level, this flag is the proof that the
    // install check still ran.
    EXPECT_TRUE(PXSDKBundleBehaviour::IsCheckKey);
    // The gathering still answers later and finds the bundle started.
    consent->AnswerUpdate();
    EXPECT_EQ(b->_isInitialized, std::optional<bool>(true));
    // Consent is requested once even when the status was settled beforehand, and the late answer
    // does not cause a second request.
    EXPECT_EQ(consent->updates, 1);
}

TEST_F(BootstrapTest, AConsentClientThatNeverAnswersDelaysTheStartByExactlySixtySeconds) {
    PXSDKBundleBehaviour* b = AddBootstrap();
    EXPECT_TRUE(b->isWaitCallBack);
    // One frame is 0.25 s, so 239 frames stop a single frame short of the limit and the next one
    // reaches 240 * 0.25 = 60 s.
    Step(239);  // 59.75 s
    EXPECT_FALSE(Started());
    // The optional stays empty while no start has been tried, which keeps "not yet" apart from a
    // stored true or false.
    EXPECT_FALSE(b->_isInitialized.has_value());
    Step(1);
    // Exact comparison works because 0.25 has an exact binary form and its sums carry no rounding
    // error.
    EXPECT_EQ(host::Time::GameTime(), 60.0);
    EXPECT_TRUE(Started());
    EXPECT_FALSE(b->isWaitCallBack);
    EXPECT_EQ(b->curWaitCallBackTime, 0.0f);
}

// One way for consent gathering to end. afterUpdate is the status the fake reports once the update
// is answered, formShows tells whether a form must be answered as well, and logLine is the trace
// that this path leaves.
struct ConsentCase {
    const char* name;
    host::ConsentStatus afterUpdate;
    bool updateFails;
    bool formShows;
    const char* logLine;
};

class ConsentAnswerTest : public BundleTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentAnswerTest, TheBundleStartsWhenConsentGatheringEndsWhateverItsOutcome) {
    const ConsentCase c = GetParam();
    consent->statusAfterUpdate = c.afterUpdate;
    AddBootstrap();
    // One second passes without an answer, far below the 60 s limit, so a later start can only
    // come from the answer and not from the timeout.
    Step(4);
    EXPECT_FALSE(Started());
    EXPECT_EQ(log->Count(" PXSDKBundle/ConsentMgr: Google Mobile Ads gathering consent."), 2u);
    if (c.updateFails)
        consent->AnswerUpdate(host::ConsentFormError{2, "offline"});
    else
        consent->AnswerUpdate();
    // A required form is a second asynchronous step: answering the update alone must not start the
    // bundle, only closing the form does.
    if (c.formShows) {
        EXPECT_EQ(consent->forms, 1);
        EXPECT_FALSE(Started());
        consent->AnswerForm();
    }
    EXPECT_TRUE(Started());
    EXPECT_TRUE(log->Contains(c.logLine)) << c.logLine;
}

// In the FormAccepted row the status is Required after the update, but the expected line says
// Obtained because it is logged after the form's answer. The last argument names each case from
// its name field, which must stay a valid and unique test name.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ConsentAnswerTest,
    ::testing::Values(ConsentCase{"NotRequired", host::ConsentStatus::NotRequired, false, false,
                                  " PXSDKBundle/ConsentMgr: Google Mobile Ads consent updated: NotRequired"},
                      ConsentCase{"UpdateFails", host::ConsentStatus::NotRequired, true, false,
                                  " PXSDKBundle/ConsentMgr: Failed to gather consent with error: offline"},
                      ConsentCase{"FormAccepted", host::ConsentStatus::Required, false, true,
                                  " PXSDKBundle/ConsentMgr: Google Mobile Ads consent updated: Obtained"}),
    [](const auto& info) { return std::string(info.param.name); });

// The inputs are an installer name and the developer switch. The two expected results are kept
// apart because developer mode starts game analytics while the install flag stays false.
struct InstallCase {
    const char* name;
    const char* installer;
    bool devMode;
    bool checkKey;
    bool gameAnalytics;
};

class InstallSourceTest : public BundleTest, public ::testing::WithParamInterface<InstallCase> {};

// Nobody answers the consent request and no frame is stepped here, so the install check and the
// start of game analytics must happen during AddBootstrap, without waiting for consent.
TEST_P(InstallSourceTest, OnlyTheStoreOrDeveloperModeStartsGameAnalytics) {
    const InstallCase c = GetParam();
    SDKBundleSettings s = TestSettings();
    s.enableDevMode = c.devMode;
    s.gameAnalyticsAndroidGameKey = "key-not-for-logs";
    SDKBundle::UseSettings(s);
    installer->name = c.installer;
    AddBootstrap();
    EXPECT_EQ(PXSDKBundleBehaviour::IsCheckKey, c.checkKey);
    EXPECT_EQ(ga->IsInitialized(), c.gameAnalytics);
    EXPECT_TRUE(log->Contains(std::string(" PXSDKBundle/PXSDKBundle: Install Source_") + c.installer));
    EXPECT_TRUE(
        log->Contains(std::string(" PXSDKBundle/PXSDKBundle: CheckKey ") + (c.checkKey ? "True" : "False")));
    // The key is a recognisable text, so a search through the records of every level shows whether
    // it leaked into a message.
    for (const auto& r : log->Records()) EXPECT_EQ(r.message.find("key-not-for-logs"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Installers, InstallSourceTest,
                         ::testing::Values(InstallCase{"Store", "com.android.vending", false, true, true},
                                           InstallCase{"OtherStore", "com.other.market", false, false, false},
                                           InstallCase{"Sideloaded", "", false, false, false},
                                           InstallCase{"DeveloperMode", "com.other.market", true, false,
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootstrapTest, AMissingInstallSourceBridgeLeavesTheFlagFalse) {
    // No platform clients at all.
    testsupport::ExpectErrorLog("no consent client");
    testsupport::ExpectErrorLog("no social app-events client");
    testsupport::ExpectErrorLog("no attribution client");
    // A new engine without the install-source service.
    engine.reset();
    engine = std::make_unique<host::Engine>();
    // Only the ad network is registered. The fixture's service pointers still refer to objects
    // handed to the previous engine, so the rest of this test must not touch them.
    engine->AddService<host::AdNetwork>(std::make_unique<host::testing::FakeAdNetwork>());
    AddBootstrap();
    EXPECT_FALSE(PXSDKBundleBehaviour::IsCheckKey);
    EXPECT_TRUE(log->Contains(
        host::LogLevel::Error,
        " PXSDKBundle/PXSDKBundle: CheckKey failed: com.px.installsource.PXInstallSource is not available"));
}

TEST_F(BootstrapTest, MisplacedOrUnconfiguredBootstrapsNeverStartTheBundle) {
    {
        SCOPED_TRACE("not at the root");
        host::GameObject* parent = engine->scene().CreateGameObject("Root");
        // The object is built by hand because AddBootstrap would place it at the root, which is
        // the very thing this case has to avoid.
        auto child = std::make_unique<host::GameObject>("PXSDKBundle");
        child->AddComponent<PXSDKBundleBehaviour>();
        parent->AddChild(std::move(child));
        EXPECT_TRUE(log->Contains(host::LogLevel::Error, "PXSDKBundle prefab HAS to be at the ROOT level!"));
        // 250 frames are 62.5 s, past the 60 s fallback, so the timeout must not start a rejected
        // bootstrap either.
        Step(250);
        EXPECT_FALSE(Started());
        EXPECT_EQ(PXSDKBundleBehaviour::instance, nullptr);
    }
    {
        SCOPED_TRACE("no settings");
        SDKBundle::UseSettings(std::nullopt);
        AddBootstrap();
        EXPECT_TRUE(log->Contains(host::LogLevel::Error, "Can't find PXSDKBundle Settings file."));
        Step(250);
        EXPECT_FALSE(Started());
    }
}

TEST_F(BootstrapTest, ASecondBootstrapDestroysItselfAndTheBundleStartsOnce) {
    consent->status = host::ConsentStatus::NotRequired;
    PXSDKBundleBehaviour* first = AddBootstrap();
    AddBootstrap();
    // The objects are counted after a frame, when the duplicate has gone from the scene.
    Step(1);
    EXPECT_EQ(PXSDKBundleBehaviour::instance, first);
    EXPECT_EQ(engine->scene().FindObjectsOfType<PXSDKBundleBehaviour>().size(), 1u);
    EXPECT_EQ(engine->scene().FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(log->Count(" PXSDKBundle/PXSDKBundle: Initializing Ads"), 1u);
}

TEST_F(BootstrapTest, ASecondSceneSingletonDestroysItselfWithAWarning) {
    AdManager* first = AdManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "AdManager");
    EXPECT_EQ(AdManager::Instance(), first);
    host::GameObject* other = engine->scene().CreateGameObject("Other");
    other->AddComponent<AdManager>();
    EXPECT_TRUE(log->Contains(host::LogLevel::Warning, "has instance destory AdManager"));
    Step(1);
    EXPECT_EQ(engine->scene().FindObjectsOfType<AdManager>().size(), 1u);
    // The whole object that carried the second AdManager goes, not just the component.
    EXPECT_EQ(engine->scene().Find("Other"), nullptr);
    EXPECT_EQ(AdManager::Instance(), first);
}

TEST_F(BootstrapTest, BootstrapCarriesTheRunnerAndTheTrackerAndTheRunEndsWithIt) {
    PXSDKBundleBehaviour* b = AddBootstrap();
    EXPECT_EQ(PXCoDelegator::Peek()->gameObject(), b->gameObject());
    EXPECT_EQ(PXSDKTime::Peek()->gameObject(), b->gameObject());
    EXPECT_EQ(b->style.fontSize, 40);
    EXPECT_TRUE(b->style.bold);
    EXPECT_EQ(b->style.g, 1.0f);
    EXPECT_EQ(b->style.r, 0.0f);
    // Replacing the engine destroys the bootstrap, so b must not be used from here on. MakeEngine
    // does not release ConsentMgr itself, so the last check shows that the end of the run does.
    MakeEngine();  // the run ends
    EXPECT_EQ(PXSDKBundleBehaviour::instance, nullptr);
    EXPECT_EQ(PXCoDelegator::Peek(), nullptr);
    EXPECT_FALSE(ConsentMgr::Exists());
}

// Each pair multiplies to half a second, for example 4 * 0.125 s. The text then follows from the
// frame time: 1 / 0.125 = 8 frames a second and 125 ms a frame.
struct FpsCase {
    double dt;
    int frames;
    const char* text;
};

TEST_F(BootstrapTest, FrameRateLabelIsRefreshedEveryHalfSecond) {
    SDKBundleSettings s = TestSettings();
    s.enableFPS = true;
    SDKBundle::UseSettings(s);
    PXSDKBundleBehaviour* b = AddBootstrap();
    for (const FpsCase c :
         {FpsCase{0.125, 4, "FPS: 8.00 (125.00 ms)"}, FpsCase{0.0625, 8, "FPS: 16.00 (62.50 ms)"},
          FpsCase{0.25, 2, "FPS: 4.00 (250.00 ms)"}}) {
        SCOPED_TRACE(c.text);
        // One frame before the half second is full the label must still hold its earlier text.
        Step(c.frames - 1, c.dt);
        EXPECT_NE(b->fpsText, c.text);
        Step(1, c.dt);
        EXPECT_EQ(b->fpsText, c.text);
        // The frame count returns to zero with each refresh, which lets the next case begin a full
        // window on the same bootstrap.
        EXPECT_EQ(b->intervalFrameCount, 0);
    }
    const auto labels = b->OverlayLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "FPS: 4.00 (250.00 ms)");
    EXPECT_EQ(labels[1].text, "Dev Test");
    EXPECT_EQ(labels[1].y, 60.0f);
}

TEST_F(BootstrapTest, OverlayShowsForDeveloperModeAndNothingWithoutEither) {
    PXSDKBundleBehaviour* plain = AddBootstrap();
    EXPECT_TRUE(plain->OverlayLabels().empty());
    // The first run has to end here, or the next bootstrap would be a duplicate and destroy
    // itself.
    MakeEngine();
    SDKBundleSettings s = TestSettings();
    s.enableDevMode = true;
    SDKBundle::UseSettings(s);
    PXSDKBundleBehaviour* dev = AddBootstrap();
    // One second covers two refresh windows, so a frame rate would be showing by now if it were
    // measured.
    Step(4);
    ASSERT_EQ(dev->OverlayLabels().size(), 2u);
    EXPECT_EQ(dev->OverlayLabels()[0].text, "");  // the label only counts with enableFPS
}

}  // namespace
}  // namespace bundle_test
