// The player's language: the names --language takes, the settings entry,
// which of the two wins, and the texts a run then shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/BootSceneFixture.h"
#include "app/LanguageChoice.h"
#include "common/LogGuard.h"
#include "common/ScratchDir.h"
#include "framework/components/localization/LocalizationComponent.h"

namespace {

using GameFrame::DeviceLanguage;
using testing_support::ScratchDir;

// Checks how a language name is read, which source decides the language, and which text a booted
// game then shows. ParseLanguageChoice turns a name into a language or nothing, while
// LanguageChoiceScope weighs the flag's text against the settings file, and CurrentDeviceLanguage
// gives the outcome. That outcome is shared by the process, so each scope is kept to a small block
// or one turn of a loop.
TEST(LanguageChoice, NamesOfTheTwoLanguagesAndNothingElse) {
    struct Case {
        const char* name;
        std::optional<DeviceLanguage> language;
    };
    // Letter case and the choice of hyphen or underscore make no difference, but a known beginning
    // is not enough: zh-TW gives nothing.
    const Case cases[] = {
        {"en", DeviceLanguage::English},
        {"EN-us", DeviceLanguage::English},
        {"English", DeviceLanguage::English},
        {"zh", DeviceLanguage::ChineseSimplified},
        {"zh_CN", DeviceLanguage::ChineseSimplified},
        {"zh-Hans", DeviceLanguage::ChineseSimplified},
        {"Chinese", DeviceLanguage::ChineseSimplified},
        {"de", std::nullopt},
        {"", std::nullopt},
        {"zh-TW", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseLanguageChoice(c.name), c.language);
    }
}

TEST(LanguageChoice, TheFlagWinsOverTheSettingsFileWhichWinsOverTheSystem) {
    ScratchDir dir;
    dir.Write("settings.json", R"({"language": "zh", "dingding": {}})");
    const auto file = dir / "settings.json";
    {
        // An empty flag stands for no flag, so the file decides.
        LanguageChoiceScope scope("", file);
        EXPECT_EQ(GameFrame::CurrentDeviceLanguage(), DeviceLanguage::ChineseSimplified);
    }
    {
        LanguageChoiceScope scope("en", file);
        EXPECT_EQ(GameFrame::CurrentDeviceLanguage(), DeviceLanguage::English);
    }
    // German is not among the names accepted above, so getting it back shows that the answer came
    // from this provider.
    GameFrame::SetDeviceLanguageProvider([] { return DeviceLanguage::German; });
    {
        LanguageChoiceScope scope("", dir / "missing.json");
        EXPECT_FALSE(scope.chosen);
        EXPECT_EQ(GameFrame::CurrentDeviceLanguage(), DeviceLanguage::German) << "the system's stands";
    }
    // Takes the German provider away again so that later tests do not see it.
    GameFrame::SetDeviceLanguageProvider(nullptr);
}

TEST(LanguageChoice, ABadSettingIsNamedAndTheSystemsLanguageStays) {
    host::ScopedLogCapture log;
    ScratchDir dir;
    struct Case {
        const char* text;
        const char* warning;
    };
    // Three ways to fail, each with its own warning: an unknown name, a value of the wrong type,
    // and JSON that breaks off.
    const Case cases[] = {
        {R"({"language": "klingon"})", "\"klingon\" is not a language of the game"},
        {R"({"language": 3})", "language: expected a text"},
        {R"({"language": )", "its language setting is not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dir.Write("settings.json", c.text);
        LanguageChoiceScope scope("", dir / "settings.json");
        EXPECT_FALSE(scope.chosen);
        // The log keeps the records of earlier cases too; the differing texts stop an old warning
        // from satisfying a later case.
        bool warned = false;
        for (const auto& r : log->Records())
            warned |= r.level == host::LogLevel::Warning && r.message.find(c.warning) != std::string::npos;
        EXPECT_TRUE(warned);
    }
}

TEST(LanguageChoice, ABadFlagIsABadCommandLine) {
    const char* argv[] = {"mergedig", "--language", "fr"};
    std::ostringstream out, err;
    const ParsedArgs parsed = ParseArgs(3, argv, out, err);
    EXPECT_FALSE(parsed.run);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(err.str().find("expected en or zh"), std::string::npos) << err.str();
}

class LanguageRun : public testing_support::BootScene {};

// The chosen language reaches the texts of the screens.
TEST_F(LanguageRun, TheGameShowsTheTextsOfTheChosenLanguage) {
    for (auto [flag, hint] :
         {std::pair{"zh", "按住屏幕开始挖矿"}, std::pair{"en", "Hold the world to dig"}}) {
        SCOPED_TRACE(flag);
        // Made before the boot, so the choice stands when the game starts. This test writes no
        // settings.json, which leaves the flag to decide.
        LanguageChoiceScope scope(flag, dir / "settings.json");
        BootToBattle();
        EXPECT_EQ(Lauch::Localization()->GetString("PressTip"), hint);
        // The second turn boots a new engine, so this one is taken down here in the order TearDown
        // uses; TearDown then finds engine null and skips that part.
        engine->Quit();
        engine->scene().Clear();
        engine.reset();
        GameFrame::GameFrameEntry::Shutdown();
    }
}

}  // namespace
