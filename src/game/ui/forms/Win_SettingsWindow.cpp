// Win_SettingsWindow: switches, volumes, language, help and the save moved out and in.
#include "game/ui/forms/Win_SettingsWindow.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "framework/components/localization/LocalizationComponent.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Language.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"
#include "game/data/DailyData.h"
#include "host/assets/ComponentRegistry.h"
#include "host/assets/Paths.h"
#include "host/core/Clock.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/store/Preferences.h"
#include "host/store/SaveTransfer.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

// A click changes a value in DataSystem, the language or the save store, and Refresh then reads
// the stored values back and redraws the rows, so the widgets are not the source of any setting.
// Vibration also has a listener, registered at open and dropped at close. Export writes a file
// named by the time into the saves folder; Import takes the newest file there and needs two
// presses, remembered in m_importAskedAt and m_importFile. Both report through the status line.
GAMEFRAME_REGISTER_TYPE(Win_SettingsWindow, "Win_SettingsWindow", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(Win_SettingsWindowBind, "Win_SettingsWindowBind");

namespace fs = std::filesystem;

void Win_SettingsWindowBind::BindWidgets() {
    mBtnClose = Bind<host::ui::Button>("Panel/btn_close");
    mBtnSound = Bind<host::ui::Button>("Panel/row_sound/btn_sound");
    mImgSoundOn = BindObject("Panel/row_sound/btn_sound/img_on");
    mImgSoundOff = BindObject("Panel/row_sound/btn_sound/img_off");
    mBtnMusic = Bind<host::ui::Button>("Panel/row_music/btn_music");
    mImgMusicOn = BindObject("Panel/row_music/btn_music/img_on");
    mImgMusicOff = BindObject("Panel/row_music/btn_music/img_off");
    mBtnVibration = Bind<host::ui::Button>("Panel/row_vibration/btn_vibration");
    mImgVibrationOn = BindObject("Panel/row_vibration/btn_vibration/img_on");
    mImgVibrationOff = BindObject("Panel/row_vibration/btn_vibration/img_off");
    mBtnLanguage = Bind<host::ui::Button>("Panel/row_language/btn_language");
    mTxtLanguage = Bind<host::ui::Text>("Panel/row_language/btn_language/lb");
    mImgSoundVolume = Bind<host::ui::Image>("Panel/row_soundVolume/bar/fill");
    mTxtSoundVolume = Bind<host::ui::Text>("Panel/row_soundVolume/bar/lb");
    mImgMusicVolume = Bind<host::ui::Image>("Panel/row_musicVolume/bar/fill");
    mTxtMusicVolume = Bind<host::ui::Text>("Panel/row_musicVolume/bar/lb");
    mImgPauseOn = BindObject("Panel/row_pause/btn_pause/img_on");
    mImgPauseOff = BindObject("Panel/row_pause/btn_pause/img_off");
    mTxtStatus = Bind<host::ui::Text>("Panel/lb_status");
    mHelpPanel = BindObject("HelpPanel");
}

namespace {

// With both images present exactly one is active afterwards; either may be null.
void ShowOne(host::GameObject* on, host::GameObject* off, bool value) {
    if (on) on->SetActive(value);
    if (off) off->SetActive(!value);
}

// The bar's fill reaches as far across as the volume; a sliver too short for its round ends is hidden.
void ShowVolume(host::ui::Image* fill, host::ui::Text* label, float volume) {
    if (fill) {
        // The right anchor is a share of the parent's width: a volume of 0.3 ends the fill at 30
        // percent. The left anchor stays as the layout has it.
        if (auto* rect = fill->gameObject()->GetComponent<host::ui::RectTransform>())
            rect->SetAnchorMax({volume, 1.0f});
        // Stepped yields whole tenths, so of the volumes it sets only 0 hides the fill; 0.1 still
        // shows.
        fill->gameObject()->SetActive(volume >= 0.08f);
    }
    // Rounded rather than cut, so a float just under a whole percent does not show one less.
    if (label) label->SetText(fmt::format("{}%", static_cast<int>(std::lround(volume * 100.0f))));
}

// A volume moved by steps lands on a whole step (0.3 + 0.1 stays 0.4, not 0.4000001).
float Stepped(float volume, float step) {
    // Rounding to tenths also pulls in a volume that was off the steps: 0.34 plus 0.1 gives 0.4.
    // The clamp comes last, so 1.0 plus 0.1 returns to 1.0. From a whole tenth, a step below 0.05
    // would round back to where it started.
    return std::clamp(std::round((volume + step) * 10.0f) / 10.0f, 0.0f, 1.0f);
}

std::string Text(const std::string& key, const std::string& arg) {
    GameFrame::LocalizationComponent* texts = Lauch::Localization();
    // Without localization the bare key and its argument are shown, so the status line still tells
    // what happened.
    return texts ? texts->GetString(key, arg) : key + " " + arg;
}

}  // namespace

fs::path Win_SettingsWindow::SaveFolder() {
    return host::Paths::Data().data / "saves";
}

// Picks the .json file with the latest write time. On equal times the greater path wins, which
// makes the choice independent of the order in which the folder is listed. An empty path means
// there is no candidate, which includes a folder that does not exist: the error code makes the
// iterator start at its end instead of throwing.
fs::path Win_SettingsWindow::NewestSave() {
    std::error_code ec;
    fs::path newest;
    fs::file_time_type newestTime{};
    for (const auto& entry : fs::directory_iterator(SaveFolder(), ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
        const fs::file_time_type t = entry.last_write_time(ec);
        // A successful call clears ec, so this tests the time just read; a file whose time cannot
        // be read is passed over.
        if (ec) continue;
        if (newest.empty() || t > newestTime || (t == newestTime && entry.path() > newest)) {
            newest = entry.path();
            newestTime = t;
        }
    }
    return newest;
}

void Win_SettingsWindow::OnOpen(void* userData) {
    UIFormLogicBindBehaviour<Win_SettingsWindowBind>::OnOpen(userData);
    // A negative time means that no import waits for its second press, so a first press made
    // before the window was closed does not count after reopening.
    m_importAskedAt = -1.0;
    m_importFile.clear();
    SetStatus("");
    if (m_Bind && m_Bind->mHelpPanel) m_Bind->mHelpPanel->SetActive(false);
    // The vibration images follow the saved flag for as long as the screen is open.
    if (DataSystem* system = Lauch::SystemSet())
        if (GameFrame::BindableBoolSave* flag = system->VibrationInfo())
            m_vibrationListener =
                flag->Register(GameFrame::BindableBoolSave::Callback([this](const bool& on) {
                    // The listener stays registered apart from the binding's life, hence the test
                    // of m_Bind on each call.
                    if (m_Bind) ShowOne(m_Bind->mImgVibrationOn, m_Bind->mImgVibrationOff, on);
                }));
    Refresh();
}

void Win_SettingsWindow::OnClose() {
    // The callback captures this window, so it has to be taken off the flag when the window
    // closes. The pointer is null when the open found no data system or no flag.
    if (m_vibrationListener) m_vibrationListener->UnRegister();
    m_vibrationListener.reset();
    UIFormLogicBindBehaviour<Win_SettingsWindowBind>::OnClose();
}

void Win_SettingsWindow::Refresh() {
    DataSystem* system = Lauch::SystemSet();
    if (!m_Bind || !system) return;
    ShowOne(m_Bind->mImgVibrationOn, m_Bind->mImgVibrationOff, system->Vibration());
    ShowOne(m_Bind->mImgSoundOn, m_Bind->mImgSoundOff, system->IsSound());
    ShowOne(m_Bind->mImgMusicOn, m_Bind->mImgMusicOff, system->IsMusic());
    ShowOne(m_Bind->mImgPauseOn, m_Bind->mImgPauseOff, system->PauseWhenMinimised());
    ShowVolume(m_Bind->mImgSoundVolume, m_Bind->mTxtSoundVolume, system->SoundVolume());
    ShowVolume(m_Bind->mImgMusicVolume, m_Bind->mTxtMusicVolume, system->MusicVolume());
    if (m_Bind->mTxtLanguage) {
        GameFrame::LocalizationComponent* texts = Lauch::Localization();
        // Anything but simplified Chinese, and also a missing localization component, is shown as
        // English.
        const bool chinese = texts && texts->GetLanguage() == GameFrame::Language::ChineseSimplified;
        // Each language is named in its own words.
        m_Bind->mTxtLanguage->SetText(chinese ? "简体中文" : "English");
    }
}

void Win_SettingsWindow::SetStatus(const std::string& text) {
    if (m_Bind && m_Bind->mTxtStatus) m_Bind->mTxtStatus->SetText(text);
}

std::string Win_SettingsWindow::Status() const {
    return m_Bind && m_Bind->mTxtStatus ? m_Bind->mTxtStatus->text() : std::string();
}

void Win_SettingsWindow::OnClick(const std::string& name, host::ui::Button* button) {
    DataSystem* system = Lauch::SystemSet();
    // Any other click handled here cancels a pending import, so the two presses must follow each
    // other with no other button between them.
    if (name != "btn_import") m_importAskedAt = -1.0;
    if (name == "btn_vibration") {
        if (system) system->SetVibration();  // the listener shows it
    } else if (name == "btn_sound") {
        if (system) system->SetSound();
    } else if (name == "btn_music") {
        if (system) system->SetMusic();
    } else if (name == "btn_soundDown" || name == "btn_soundUp") {
        if (system)
            system->SetSoundVolume(
                Stepped(system->SoundVolume(), name == "btn_soundUp" ? VolumeStep : -VolumeStep));
    } else if (name == "btn_musicDown" || name == "btn_musicUp") {
        if (system)
            system->SetMusicVolume(
                Stepped(system->MusicVolume(), name == "btn_musicUp" ? VolumeStep : -VolumeStep));
    } else if (name == "btn_pause") {
        if (system) system->SetPauseWhenMinimised(!system->PauseWhenMinimised());
    } else if (name == "btn_language") {
        ToggleLanguage();
    } else if (name == "btn_help") {
        if (m_Bind && m_Bind->mHelpPanel) m_Bind->mHelpPanel->SetActive(true);
    } else if (name == "btn_helpClose") {
        if (m_Bind && m_Bind->mHelpPanel) m_Bind->mHelpPanel->SetActive(false);
    } else if (name == "btn_export") {
        Export();
    } else if (name == "btn_import") {
        Import();
    } else {
        UIFormLogicBindBehaviour<Win_SettingsWindowBind>::OnClick(name, button);
        // Names left to the base class, btn_close among them, have changed no setting here, so
        // Refresh is skipped.
        return;
    }
    Refresh();
}

void Win_SettingsWindow::ToggleLanguage() {
    DataSystem* system = Lauch::SystemSet();
    GameFrame::LocalizationComponent* texts = Lauch::Localization();
    if (!system || !texts) return;
    const bool chinese = texts->GetLanguage() == GameFrame::Language::ChineseSimplified;
    // The choice is handed over as the enum's name. Nothing here sets the localization component
    // directly, and the reactivation below counts on the new language being in force by then.
    system->SetChosenLanguage(
        GameFrame::EnumName(chinese ? GameFrame::Language::English : GameFrame::Language::ChineseSimplified));
    // The open screen's own labels read their texts again.
    if (m_Bind) {
        host::GameObject* root = gameObject();
        // Switching the root off and on makes the components under it go through being enabled
        // again. The language button's own label is written afterwards, by the Refresh at the end
        // of OnClick.
        root->SetActive(false);
        root->SetActive(true);
    }
}

void Win_SettingsWindow::Export() {
    host::Preferences* store = host::Preferences::Current();
    if (!store) return;
    // Local time goes into the name from year down to second, with zeros in front, so names sort
    // in time order: hour 7, minute 5, second 9 becomes 070509.
    const host::DateTime t = host::DateTimeFromTicks(host::Clock::LocalNowTicks());
    const fs::path file = SaveFolder() / fmt::format("mergedig-save-{:04}{:02}{:02}-{:02}{:02}{:02}.json",
                                                     t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::string error;
    if (host::ExportSave(*store, file.string(), error)) {
        GameFrame::Log::Info("the save is exported to {0}", file.string());
        SetStatus(Text("settings_exported", file.string()));
    } else {
        GameFrame::Log::Warning("the save was not exported: {0}", error);
        SetStatus(Text("settings_export_failed", error));
    }
}

void Win_SettingsWindow::Import() {
    // Real time since startup, so the time allowed for confirming does not depend on the game's
    // time scale.
    const double now = host::Time::RealtimeSinceStartup();
    const fs::path newest = NewestSave();
    if (newest.empty()) {
        // The file asked about may have been removed since the first press; the pending question
        // goes with it.
        m_importAskedAt = -1.0;
        SetStatus(Text("settings_import_none", SaveFolder().string()));
        return;
    }
    // The first press names the file; the second one, soon after, replaces the progress with it.
    if (m_importAskedAt < 0.0 || now - m_importAskedAt > ImportConfirmSeconds ||
        m_importFile != newest.string()) {
        // Reached when no question is pending, when the last one is older than
        // ImportConfirmSeconds, or when another file has become the newest meanwhile. Each case
        // asks anew, so a second press confirms only the file that the status line named.
        m_importAskedAt = now;
        m_importFile = newest.string();
        SetStatus(Text("settings_import_confirm", newest.filename().string()));
        return;
    }
    // Cleared before the request, so after a failure as well as a success the next press starts
    // with the question again.
    m_importAskedAt = -1.0;
    std::string error;
    // m_importFile equals the newest file's path here, since the check above turns back any
    // difference.
    if (!host::SaveTransferHooks::RequestImport(m_importFile, error)) {
        GameFrame::Log::Warning("the save was not imported: {0}", error);
        SetStatus(Text("settings_import_failed", error));
        return;
    }
    SetStatus(Text("settings_importing", newest.filename().string()));
}
