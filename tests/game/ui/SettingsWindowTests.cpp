// The settings screen: its switches follow and change the system settings,
// the volume bars step and stay in range, and the save goes out to the saves
// folder and comes back in only after a confirming second press.
#include <gtest/gtest.h>

#include "common/ScratchDir.h"
#include "game/data/DailyData.h"
#include "game/ui/ScreensTestSupport.h"
#include "game/ui/forms/Win_SettingsWindow.h"
#include "host/store/SaveTransfer.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace screenstest {
namespace {

namespace fs = std::filesystem;

class SettingsScreen : public ScreensFixture {
protected:
    testing_support::ScratchDir dataDir;
    host::DataDirs oldDirs;
    DataSystem* system = nullptr;

    void SetUp() override {
        ScreensFixture::SetUp();
        oldDirs = host::Paths::Data();
        host::Paths::SetData({dataDir.path(), dataDir.path(), dataDir.path()});
        system = DataLinks::DataModules().AddData<DataSystem>();
        system->Init();
        system->Load();
    }
    void TearDown() override {
        host::SaveTransferHooks::SetImportHandler(nullptr);
        host::Paths::SetData(oldDirs);
        ScreensFixture::TearDown();
    }
    Win_SettingsWindow* Open() {
        auto* form = ui->OpenUIForm<Win_SettingsWindow>(nullptr);
        Step(30);
        return form;
    }
    static bool Shown(host::GameObject* o) { return o && o->activeSelf(); }
};

TEST_F(SettingsScreen, TheSwitchesShowTheSavedFlagsAndToggleThem) {
    system->SetMusic(false);
    Win_SettingsWindow* form = Open();
    ASSERT_NE(form, nullptr);
    Win_SettingsWindowBind& b = *form->m_Bind;
    EXPECT_TRUE(Shown(b.mImgVibrationOn));
    EXPECT_FALSE(Shown(b.mImgVibrationOff));
    EXPECT_TRUE(Shown(b.mImgSoundOn));
    EXPECT_TRUE(Shown(b.mImgMusicOff));
    EXPECT_TRUE(Shown(b.mImgPauseOff));

    // A press of the real button goes through the binding to the flag; the listener shows it.
    Tap(b.mBtnVibration->gameObject());
    EXPECT_FALSE(system->Vibration());
    EXPECT_TRUE(Shown(b.mImgVibrationOff));
    // A change made elsewhere while the screen is open shows as well.
    system->SetVibration(true);
    EXPECT_TRUE(Shown(b.mImgVibrationOn));

    struct Case {
        const char* button;
        std::function<bool()> flag;
        host::GameObject* on;
    };
    for (const Case& c : {Case{"btn_sound", [&] { return system->IsSound(); }, b.mImgSoundOn},
                          Case{"btn_music", [&] { return system->IsMusic(); }, b.mImgMusicOn},
                          Case{"btn_pause", [&] { return system->PauseWhenMinimised(); }, b.mImgPauseOn}}) {
        SCOPED_TRACE(c.button);
        const bool before = c.flag();
        form->OnClick(c.button, nullptr);
        EXPECT_NE(c.flag(), before);
        EXPECT_EQ(Shown(c.on), c.flag());
    }
    EXPECT_EQ(store->GetInt("<Root>.isPauseWhenMinimised", -1), 1);

    // Closed, the listener is gone: the flag no longer reaches the form.
    ui->CloseUIForm<Win_SettingsWindow>();
    Step(30);
    EXPECT_EQ(system->VibrationInfo()->CallbackCount(), 0);
}

TEST_F(SettingsScreen, VolumesStepByATenthAndStopAtTheEnds) {
    Win_SettingsWindow* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->m_Bind->mTxtSoundVolume->text(), "80%");
    for (int i = 0; i < 5; ++i) form->OnClick("btn_soundUp", nullptr);
    EXPECT_FLOAT_EQ(system->SoundVolume(), 1.0f);
    EXPECT_EQ(form->m_Bind->mTxtSoundVolume->text(), "100%");
    for (int i = 0; i < 3; ++i) form->OnClick("btn_musicDown", nullptr);
    EXPECT_FLOAT_EQ(system->MusicVolume(), 0.2f);
    for (int i = 0; i < 5; ++i) form->OnClick("btn_musicDown", nullptr);
    EXPECT_FLOAT_EQ(system->MusicVolume(), 0.0f);
    EXPECT_EQ(form->m_Bind->mTxtMusicVolume->text(), "0%");
    EXPECT_FALSE(Shown(form->m_Bind->mImgMusicVolume->gameObject())) << "an empty bar shows no fill";
    EXPECT_FLOAT_EQ(store->GetFloat("<Root>.musicVolume", -1), 0.0f);
}

TEST_F(SettingsScreen, ExportWritesTheSaveAndImportAsksOnceBeforeItRestartsIntoTheNewest) {
    Win_SettingsWindow* form = Open();
    ASSERT_NE(form, nullptr);
    store->SetInt("gold", 42);
    form->OnClick("btn_import", nullptr);
    EXPECT_NE(form->Status().find("settings_import_none"), std::string::npos) << form->Status();

    form->OnClick("btn_export", nullptr);
    const fs::path exported = Win_SettingsWindow::NewestSave();
    ASSERT_FALSE(exported.empty());
    EXPECT_EQ(exported.parent_path(), dataDir.path() / "saves");
    std::string error;
    EXPECT_TRUE(host::CheckSaveFile(exported.string(), error)) << error;

    std::vector<std::string> imported;
    host::SaveTransferHooks::SetImportHandler([&](const std::string& file, std::string&) {
        imported.push_back(file);
        return true;
    });
    form->OnClick("btn_import", nullptr);  // asks first
    EXPECT_TRUE(imported.empty());
    EXPECT_NE(form->Status().find(exported.filename().string()), std::string::npos) << form->Status();
    form->OnClick("btn_sound", nullptr);   // anything else in between cancels the question
    form->OnClick("btn_import", nullptr);  // asks again
    EXPECT_TRUE(imported.empty());
    form->OnClick("btn_import", nullptr);  // confirmed
    EXPECT_EQ(imported, (std::vector<std::string>{exported.string()}));

    // A file the import refuses is said on the screen.
    host::SaveTransferHooks::SetImportHandler([](const std::string&, std::string& why) {
        why = "it is not a MergeDig save";
        return false;
    });
    form->OnClick("btn_import", nullptr);
    form->OnClick("btn_import", nullptr);
    EXPECT_NE(form->Status().find("it is not a MergeDig save"), std::string::npos) << form->Status();
}

TEST_F(SettingsScreen, TheHelpPanelOpensAndCloses) {
    Win_SettingsWindow* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(Shown(form->m_Bind->mHelpPanel));
    form->OnClick("btn_help", nullptr);
    EXPECT_TRUE(Shown(form->m_Bind->mHelpPanel));
    form->OnClick("btn_helpClose", nullptr);
    EXPECT_FALSE(Shown(form->m_Bind->mHelpPanel));
    // It starts closed at the next opening.
    form->OnClick("btn_help", nullptr);
    ui->CloseUIForm<Win_SettingsWindow>();
    Step(30);
    form = Open();
    EXPECT_FALSE(Shown(form->m_Bind->mHelpPanel));
}

}  // namespace
}  // namespace screenstest
