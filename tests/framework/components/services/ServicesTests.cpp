// Localization, sound, resolution, debug panel, gifts and JSON posts.
#include <gtest/gtest.h>

#include "common/FakeAudioBackend.h"
#include "common/FakeWebRequests.h"
#include "common/LogGuard.h"
#include "framework/components/ComponentFixture.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/localization/LocalizationComponent.h"
#include "framework/components/localization/LocalizationHelpers.h"
#include "framework/components/localization/LocalizationTerms.h"
#include "framework/components/localization/LocalizeText.h"
#include "framework/components/services/DebugComponent.h"
#include "framework/components/services/DefaultDebuggerHelper.h"
#include "framework/components/services/FpsCounter.h"
#include "framework/components/services/GiftComponent.h"
#include "framework/components/services/HttpManager.h"
#include "framework/components/services/ResolutionComponent.h"
#include "framework/components/services/SoundComponent.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/GameFrameException.h"
#include "host/audio/SoundSystem.h"
#include "host/core/Screen.h"
#include "host/input/Input.h"
#include "host/input/Keys.h"
#include "host/ui/Text.h"

namespace fwtest {

using namespace GameFrame;

// Checks the service components one at a time against data tables, fakes and handlers that stand
// in for the device. Components whose helper is chosen by name are built on an inactive object, so
// that the name is in place when activation creates the helper. Several services keep state
// outside the engine, such as the device language provider, the resolution handler, the screen
// size, the input queue and the localization terms. Tests that change such state put it back, or
// it would leak into the next one.
LanguageConfigInfo LanguageRow(int32_t id, std::string key, std::string chinese, std::string english) {
    LanguageConfigInfo r;
    r.ID = id;
    r.Key = std::move(key);
    r.ChineseSimplified = std::move(chinese);
    r.English = std::move(english);
    return r;
}

// Here a row holds one term in one language, so a translated term takes several rows, while a
// LanguageRow carries its languages as columns.
LocalizationTermConfigInfo TermRow(int32_t id, std::string term, std::string code, std::string text) {
    LocalizationTermConfigInfo r;
    r.ID = id;
    r.Term = std::move(term);
    r.LanguageCode = std::move(code);
    r.Text = std::move(text);
    return r;
}

class LocalizationTest : public ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        // Row 4 repeats the key "hello" for the test of duplicate keys; every load reports it.
        testsupport::ExpectErrorLog("Language key 'hello' of row 4 is already used by row 1");
        tables = Add<DataTableComponent>("DataTable");
        auto* rows = tables->CreateDataTable<LanguageConfigInfo>();
        rows->AddDataRow(LanguageRow(1, "hello", "你好", "Hello"));
        // Rows 2, 3, 5 and 6 use the placeholders {0} to {3}, so a test can pick a row whose index
        // is just past the arguments it passes and force a format error.
        rows->AddDataRow(LanguageRow(2, "gold", "{0}金币", "{0} gold"));
        rows->AddDataRow(LanguageRow(3, "second", "{1}", "{1}"));
        rows->AddDataRow(LanguageRow(4, "hello", "重复", "Again"));
        rows->AddDataRow(LanguageRow(5, "third", "{2}", "{2}"));
        rows->AddDataRow(LanguageRow(6, "fourth", "{3}", "{3}"));
    }
    void TearDown() override {
        // The provider is set through a free function and is not owned by the engine, so without
        // this reset the next test would still see this test's language.
        SetDeviceLanguageProvider(nullptr);
        ComponentFixture::TearDown();
    }
    // Builds the component for a given device language. The provider and the helper name must be
    // set before activation; an empty helper leaves the component's default name in place.
    LocalizationComponent* Localization(DeviceLanguage device, const std::string& helper = "") {
        SetDeviceLanguageProvider([device] { return device; });
        host::GameObject* o = root->CreateChild("Localization");
        o->SetActive(false);
        auto* c = o->AddComponent<LocalizationComponent>();
        if (!helper.empty()) c->m_LocalizationHelperTypeName = helper;
        o->SetActive(true);
        return c;
    }
    DataTableComponent* tables = nullptr;
};

TEST_F(LocalizationTest, TheDefaultHelperReadsTheColumnOfTheDeviceLanguage) {
    struct Case {
        DeviceLanguage device;
        Language language;
        const char* hello;
    };
    // The reported language and the text are separate results: ChineseTraditional stays the
    // current language even though its text comes from the English column.
    const Case cases[] = {
        {DeviceLanguage::English, Language::English, "Hello"},
        {DeviceLanguage::Chinese, Language::ChineseSimplified, "你好"},
        {DeviceLanguage::ChineseSimplified, Language::ChineseSimplified, "你好"},
        {DeviceLanguage::ChineseTraditional, Language::ChineseTraditional,
         "Hello"},  // no such column: English
        {DeviceLanguage::Portuguese, Language::PortuguesePortugal, "Hello"},
        {DeviceLanguage::German, Language::German, "Hello"},
        {DeviceLanguage::Unknown, Language::Unspecified, "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.device));
        host::GameObject* old = root->Find("Localization");
        if (old) {
            // The old component has to be gone before the next is added, because the registry
            // refuses a second one of the same type. The Step() lets the destruction finish.
            engine->scene().Destroy(old);
            Step();
        }
        LocalizationComponent* l = Localization(c.device);
        EXPECT_EQ(l->SystemLanguage(), c.language);
        EXPECT_EQ(l->GetLanguage(), c.language);
        l->LoadData();
        EXPECT_EQ(l->GetString("hello"), c.hello);
    }
    // The repeated key kept its first text and said so.
    bool logged = false;
    for (auto& r : log->Records())
        logged = logged || r.message.find("Language key 'hello' of row 4") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(LocalizationTest, MissingKeysAndBadFormatsGiveTheirMarkers) {
    LocalizationComponent* l = Localization(DeviceLanguage::English);
    l->LoadData();
    EXPECT_EQ(l->GetString("nope"), "<NoKey>nope");
    // A missing key wins over formatting: the arguments are dropped and the marker is the same as
    // without them.
    EXPECT_EQ(l->GetString("nope", 1), "<NoKey>nope");
    EXPECT_EQ(l->GetString("gold", 12), "12 gold");
    // Surplus arguments are ignored: "{0} gold" uses 1.5 and never looks at "x".
    EXPECT_EQ(l->GetString("gold", 1.5, "x"), "1.5 gold");
    struct Case {
        std::string got;
        std::string prefix;
    };
    // A failed format returns its parts instead of throwing: the key, the pattern and each
    // argument, all followed by a comma. With one argument only {0} exists, so "{1}" and 7 give
    // "<Error>second,{1},7,". A pattern without placeholders cannot fail, so "hello" takes three
    // arguments and stays "Hello".
    const Case cases[] = {
        {l->GetString("second", 7), "<Error>second,{1},7,"},
        {l->GetString("third", 7, "a"), "<Error>third,{2},7,a,"},
        {l->GetString("fourth", 7, "a", 2.5), "<Error>fourth,{3},7,a,2.5,"},
        {l->GetString("hello", 1, 2, 3), "Hello"},
        {l->GetString("second", std::vector<Text::FormatArg>{true}), "<Error>second,{1},True,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.got);
        // Only the start is compared, since the text after the last comma is the formatter's
        // wording.
        EXPECT_EQ(c.got.substr(0, c.prefix.size()), c.prefix);
    }
    // The last field is the formatter's own message.
    EXPECT_GT(l->GetString("second", 7).size(), std::string("<Error>second,{1},7,").size());
    // An empty key counts as misuse and throws, unlike an unknown key, which yields a marker.
    EXPECT_THROW(l->GetString(""), GameFrameException);
}

TEST_F(LocalizationTest, TheTermHelperFollowsTheFacilitysLanguageAndParameters) {
    // A second component with a bad helper is refused by the registry as well.
    testsupport::ExpectErrorLog("'GameFrame.LocalizationComponent' is already exist.");
    auto* terms = tables->CreateDataTable<LocalizationTermConfigInfo>();
    terms->AddDataRow(TermRow(1, "title", "en-US", "Dig ${who}"));
    terms->AddDataRow(TermRow(2, "title", "zh-CN", "挖掘 ${who}"));
    struct Case {
        DeviceLanguage device;
        Language language;
    };
    const Case devices[] = {
        {DeviceLanguage::Chinese, Language::ChineseSimplified},
        {DeviceLanguage::Portuguese, Language::PortuguesePortugal},
        {DeviceLanguage::SerboCroatian, Language::SerboCroatian},
        {DeviceLanguage::Slovak, Language::English},                       // past the facility's range
        {DeviceLanguage::ChineseSimplified, Language::ChineseSimplified},  // a zh_CN desktop
    };
    for (const Case& c : devices) {
        SCOPED_TRACE(EnumName(c.device));
        EXPECT_EQ(I2LocalizationHelper::MapDeviceLanguage(c.device), c.language);
    }
    LocalizationComponent* l = Localization(DeviceLanguage::English, "GameFrame.I2LocalizationHelper");
    // Set once, this value fills ${who} in both languages: "Dig deep" and later "挖掘 deep".
    LocalizationTerms::Instance().SetParameter("who", "deep");
    l->LoadData();
    EXPECT_EQ(LocalizationTerms::Instance().CurrentLanguageCode(), "en-US");
    EXPECT_EQ(l->GetString("title"), "Dig deep");
    // The new language reaches the terms through the LoadData() that follows, so the two calls
    // belong together.
    l->SetLanguage(Language::ChineseSimplified);
    l->LoadData();
    EXPECT_EQ(LocalizationTerms::Instance().CurrentLanguage(), "Chinese (Simplified)");
    EXPECT_EQ(l->GetString("title"), "挖掘 deep");
    l->SetLanguage(Language::German);  // not a language of the facility: nothing changes
    l->LoadData();
    EXPECT_EQ(l->GetString("title"), "挖掘 deep");
    EXPECT_EQ(l->GetString("none"), "<NoKey>none");
    // The terms are a singleton, so the parameter would otherwise stay set for later tests.
    LocalizationTerms::Instance().ClearParameters();

    Localization(DeviceLanguage::English, "GameFrame.Nope");
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "Can not create localization helper."));
}

TEST_F(LocalizationTest, LocalizedLabelsTakeTheirTextWhenTheyBecomeActive) {
    LocalizationComponent* l = Localization(DeviceLanguage::English);
    // The table has to be loaded first, because a label looks its key up once, at activation.
    l->LoadData();
    struct Case {
        bool rich;
        std::string key;
        std::string text;
    };
    const Case cases[] = {
        {false, "  hello ", "Hello"},  // trimmed
        {false, "   ", "before"},      // empty after trimming: left alone
        {true, "hello", "Hello"},
        {true, "missing", "<NoKey>missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        host::GameObject* o = engine->scene().CreateGameObject("Label");
        // Kept inactive until the text and the key are set; activating it at the end is what
        // triggers the lookup.
        o->SetActive(false);
        auto* text = o->AddComponent<host::ui::Text>();
        text->SetText("before");
        if (c.rich)
            o->AddComponent<LocalizeTMPText>()->dictionaryKey = c.key;
        else
            o->AddComponent<LocalizeText>()->dictionaryKey = c.key;
        o->SetActive(true);
        EXPECT_EQ(text->text(), c.text);
    }
}

class SoundTest : public ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        auto backend = std::make_unique<host::testing::FakeAudioBackend>();
        // The raw pointer is taken before the backend is moved into the sound system, which owns
        // it from then on. It is valid only as long as that system lives.
        fake = backend.get();
        host::InstallSoundSystem(
            *engine, std::make_unique<host::SoundSystem>(std::move(backend), MERGEDIG_ASSETS_DIR "/Sounds"));
        sound = Add<SoundComponent>("Sound");
    }
    host::testing::FakeAudioBackend* fake = nullptr;
    SoundComponent* sound = nullptr;
};

TEST_F(SoundTest, TheGamesTwoGroupsPlayOverTheHostsSoundSystem) {
    testsupport::ExpectErrorLog("can not be added");
    ASSERT_TRUE(sound->AddSoundGroup("BGM", true, false, 1, 1));
    ASSERT_TRUE(sound->AddSoundGroup("EFF", false, false, 1, 10));
    // A second group of the same name is refused and adds no agents, which the channel count below
    // confirms: 1 for BGM plus 10 for EFF makes 11.
    EXPECT_FALSE(sound->AddSoundGroup("EFF", false, false, 1, 10));
    EXPECT_EQ(host::SoundSystem::Current()->SoundGroupAgentCount("EFF"), 10);
    EXPECT_EQ(fake->channels.size(), 11u);
    // A sound that starts gets a nonzero id; 0 means that nothing was played.
    const int32_t music = sound->PlaySound("bgm", "BGM", 0, true);
    EXPECT_NE(music, 0);
    EXPECT_TRUE(sound->IsPlaying(music));
    // The one BGM agent is not taken by a sound of the same priority.
    EXPECT_EQ(sound->PlaySound("coin", "BGM"), 0);
    auto* tables = Add<DataTableComponent>("DataTable");
    SoundConfigInfo click;
    click.ID = 1;
    click.SoundName = "Click";
    click.SoundAsset = "Sounds/click.wav";
    tables->CreateDataTable<SoundConfigInfo>()->AddDataRow(click);
    // The name is resolved through the SoundConfigInfo table: "Click" leads to the asset of row 1.
    // A name without a row gives 0 and an error in the log.
    EXPECT_NE(sound->PlaySoundByName("Click", "EFF"), 0);
    EXPECT_EQ(sound->PlaySoundByName("Nope", "EFF"), 0);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "soundName:Nope is not find in SoundConfigInfo"));
    sound->SetSoundGroupMute("EFF", true);
    EXPECT_TRUE(host::SoundSystem::Current()->SoundGroupMute("EFF"));
    sound->StopAllLoadedSounds();
    EXPECT_FALSE(sound->IsPlaying(music));
}

// With no sound system behind it the manager still keeps its own record of groups, so adding one
// succeeds and its agent count is 1, while playing answers 0.
TEST(SoundWithoutSystem, CallsAnswerNeutrallyAfterOneWarning) {
    SoundManager manager;
    EXPECT_TRUE(manager.AddSoundGroup("BGM", true, false, 1, 1));
    EXPECT_EQ(manager.PlaySound("bgm", "BGM", 0, false, 1), 0);
    EXPECT_FALSE(manager.IsPlaying(1));
    EXPECT_EQ(manager.SoundAgentCount("BGM"), 1);
}

// The parameters are screen width, screen height, frame rate and whether a switch is expected.
class ResolutionTest : public ComponentFixture,
                       public ::testing::WithParamInterface<std::tuple<int, int, double, bool>> {
protected:
    void TearDown() override {
        // The handler is static and holds references to locals of the test body, so it must not
        // stay installed for another test.
        ResolutionComponent::SetResolutionHandler(nullptr);
        ComponentFixture::TearDown();
    }
};

TEST_P(ResolutionTest, ASlowDeviceSwitchesToSevenHundredTwentyWideOnceAfterTenSeconds) {
    const auto [w, h, fps, switches] = GetParam();
    // Set before the component is added, because the component logs the screen size as it starts.
    host::Screen::SetSize(w, h);
    std::vector<std::tuple<int, int, bool>> calls;
    ResolutionComponent::SetResolutionHandler(
        [&](int32_t a, int32_t b, bool full) { calls.emplace_back(a, b, full); });
    auto* r = Add<ResolutionComponent>("Resolution");
    r->isStartCheck = true;
    EXPECT_TRUE(log->Contains(host::LogLevel::Info, "now ResolutionRatio width:" + std::to_string(w) +
                                                        " height:" + std::to_string(h)));
    // At 20 fps this is 198 frames of 0.05 s, or 9.9 s, just short of the limit. The second run
    // adds 100 frames, or 5 s, and so passes it.
    const int frames = static_cast<int>(9.9 * fps);
    Step(frames, 1.0 / fps);
    EXPECT_TRUE(calls.empty());  // not before 10 s
    Step(static_cast<int>(5 * fps), 1.0 / fps);
    EXPECT_NEAR(r->FPS(), fps, 0.5);
    if (switches) {
        ASSERT_EQ(calls.size(), 1u);
        // The height is scaled in integers to keep the aspect ratio: 2340 * 720 / 1080 = 1560.
        EXPECT_EQ(calls[0], std::make_tuple(720, h * 720 / w, true));
        // The check turns itself off after switching, which is why the remaining frames add no
        // second call.
        EXPECT_FALSE(r->isStartCheck);
    } else {
        EXPECT_TRUE(calls.empty());
    }
    // The screen size is static, so it is put back to the 750 x 1334 that the debug panel test
    // also uses.
    host::Screen::SetSize(750, 1334);
}

INSTANTIATE_TEST_SUITE_P(Devices, ResolutionTest,
                         ::testing::Values(std::make_tuple(1080, 2340, 20.0, true),    // slow: 720 x 1560
                                           std::make_tuple(1080, 2340, 30.0, false),   // fast enough
                                           std::make_tuple(720, 1280, 20.0, false)));  // not wider than 720

TEST(FpsCounterRules, ThirtyFramesOfASixtiethReportSixty) {
    FpsCounter c(0.5f);
    // 29 frames of 1/60 s make about 0.483 s, less than the 0.5 s interval, so the counter still
    // reads 0. The 30th frame completes the interval and 30 / 0.5 gives 60.
    for (int i = 0; i < 29; ++i) c.Update(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(c.CurrentFps(), 0.0f);
    c.Update(1.0f / 60, 1.0f / 60);
    EXPECT_NEAR(c.CurrentFps(), 60.0f, 1e-3);
    c.Reset();
    EXPECT_EQ(c.CurrentFps(), 0.0f);
    host::ScopedLogCapture log;
    // A zero interval is logged as an error and leaves the counter idle: even a full second of
    // updates keeps it at 0.
    FpsCounter bad(0);
    bad.Update(1, 1);
    EXPECT_EQ(bad.CurrentFps(), 0.0f);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "OnUpdate interval is invalid."));
}

class TwoButtonHelper : public DefaultDebuggerHelper {
public:
    // Static because the component creates the helper from its type name; the test can read the
    // count, and a key action can raise it, without holding the instance.
    static inline int pressed = 0;
    void InitDebugInfo() override {
        m_debugInfos.push_back({"增加金币", [] { ++pressed; }});
        m_debugInfos.push_back({"自动buff", [] {}});
    }
};
GAMEFRAME_REGISTER_TYPE(TwoButtonHelper, "fwtest.TwoButtonHelper", DefaultDebuggerHelper);

class DebugTest : public ComponentFixture {
protected:
    // Sets the helper name while the object is inactive, then activates it and runs one frame, so
    // callers receive a component that has already been through a frame.
    DebugComponent* Debug(const std::string& helper) {
        host::GameObject* o = root->CreateChild("Debug");
        o->SetActive(false);
        auto* d = o->AddComponent<DebugComponent>();
        d->m_HelperTypeName = helper;
        o->SetActive(true);
        Step();
        return d;
    }
};

TEST_F(DebugTest, TheHelperBuildsItsEntriesAndTheFrameCounterRuns) {
    DebugComponent* d = Debug("fwtest.TwoButtonHelper");
    ASSERT_NE(d->Helper(), nullptr);
    EXPECT_EQ(d->Helper()->gameObject()->name(), "Debugger Helper");
    EXPECT_EQ(d->Helper()->GetDebugInfoList().size(), 2u);
    // The counter publishes a value only when an interval ends, so it needs these frames before it
    // can be read.
    Step(30);
    EXPECT_NEAR(d->GetFpsCounter()->CurrentFps(), 60.0f, 0.1);
    d->keyDict[host::Key::F5] = [] { ++TwoButtonHelper::pressed; };
    host::Input::QueueKey(host::Key::F5, true);
    // Queued keys take effect in BeginFrame(). Running it in the input phase of the frame lets the
    // component see F5 go down during the same Step().
    engine->AddPhaseHook(host::FramePhase::Input, [] { host::Input::BeginFrame(); });
    Step();
    // No button is pressed here, so the single count comes from the F5 action alone.
    EXPECT_EQ(TwoButtonHelper::pressed, 1);
    // Input is static as well; without the reset F5 would still be held in the next test.
    host::Input::Reset();
}

TEST_F(DebugTest, ButtonsFillColumnsDownwardsAndABadHelperIsLogged) {
    // A second component with a bad helper is refused by the registry as well.
    testsupport::ExpectErrorLog("'GameFrame.DebugComponent' is already exist.");
    host::Screen::SetSize(750, 1334);
    DebugComponent* d = Debug("GameFrame.DefaultDebuggerHelper");
    d->initPosY = 40;
    // floor((1334 - 40) / 70) - 1 = 17 buttons a column.
    EXPECT_EQ(d->ButtonPosition(0), glm::vec2(40, 40));
    // Index 16 is the last of the first column, at y = 40 + 16 * 70 = 1160. Index 17 starts the
    // next one, 240 further right at x = 280. Index 35 is 2 * 17 + 1, so it is the second button
    // of the third column, at x = 520 and y = 110.
    EXPECT_EQ(d->ButtonPosition(16), glm::vec2(40, 40 + 16 * 70));
    EXPECT_EQ(d->ButtonPosition(17), glm::vec2(280, 40));
    EXPECT_EQ(d->ButtonPosition(35), glm::vec2(520, 40 + 70));
    Debug("fwtest.Nope");
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "Can not create debugger helper."));
}

TEST_F(DebugTest, TheDefaultGiftHelperAnswersTheFixedSettings) {
    // A second component with a bad helper is refused by the registry as well.
    testsupport::ExpectErrorLog("'GameFrame.GiftComponent' is already exist.");
    auto* gifts = Add<GiftComponent>("Gift");
    Step();
    ASSERT_NE(gifts->Helper(), nullptr);
    EXPECT_EQ(gifts->MaxGiftCount(), 4);
    EXPECT_EQ(gifts->GiftIntervalTime(), 120.0f);
    EXPECT_EQ(gifts->GoldProductIntervalTime(), 180.0f);
    EXPECT_TRUE(gifts->CanStartGift());
    GiftInfo* g = gifts->CreateGift(GiftType::Gift);
    EXPECT_EQ(g->Type, GiftType::Gift);
    EXPECT_EQ(g->Reward, 0.0);
    // The gift comes from the reference pool, so the caller gives it back there and does not
    // delete it.
    ReferencePool::Release(g);
    EXPECT_NE(gifts->gameObject()->Find("Gift Helper"), nullptr);

    host::GameObject* o = root->CreateChild("Gift2");
    o->SetActive(false);
    // This name belongs to a registered type, but to a debugger helper, so it cannot serve as a
    // gift helper and is reported like an unknown one.
    o->AddComponent<GiftComponent>()->m_HelperTypeName = "GameFrame.DefaultDebuggerHelper";
    o->SetActive(true);
    Step();
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "Can not create flyGoldHelper."));
}

TEST_F(DebugTest, PostRequestSendsJsonAndReportsTheFinishedRequest) {
    // PostRequest is static and takes no service argument, so the fake has to be registered with
    // the engine before the call.
    auto* web =
        engine->AddService<host::WebRequests>(std::make_unique<host::testing::FakeWebRequests>(engine.get()));
    auto* fake = static_cast<host::testing::FakeWebRequests*>(web);
    std::vector<long> statuses;
    const host::WebRequestId id = HttpManager::PostRequest(
        "https://example.invalid/robot/send?access_token=secret", R"({"msgtype":"text"})",
        [&](const host::WebResponse& r) { statuses.push_back(r.status); });
    // The request is handed over within the call, before any frame runs. The callback is
    // different: it is checked only after Respond() and a Step().
    ASSERT_EQ(fake->sent.size(), 1u);
    const host::WebRequest& sent = fake->sent[0].request;
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, R"({"msgtype":"text"})");
    ASSERT_EQ(sent.headers.size(), 1u);
    EXPECT_EQ(sent.headers[0],
              std::make_pair(std::string("Content-Type"), std::string("application/json;charset=utf-8")));
    host::WebResponse ok;
    ok.status = 200;
    fake->Respond(id, ok);
    Step();
    EXPECT_EQ(statuses, std::vector<long>{200});
}

TEST(PostWithoutService, EndsAtOnceAsAFailureWithoutLoggingTheToken) {
    testsupport::ExpectErrorLog("No web requests are available");
    host::ScopedLogCapture log;
    std::string error;
    // There is no engine here, so the callback has to run before PostRequest returns, with a
    // filled error field, or the caller would wait forever.
    HttpManager::PostRequest("https://example.invalid/send?access_token=secret", "{}",
                             [&](const host::WebResponse& r) { error = r.error; });
    EXPECT_FALSE(error.empty());
    // The query part of the address carries a credential, so none of the captured records may
    // contain it, including the error about the absent service.
    for (auto& r : log->Records()) EXPECT_EQ(r.message.find("secret"), std::string::npos) << r.message;
}

}  // namespace fwtest
