// Win_SettingsWindow: the settings screen.
//
// Layout assets/UI/Win_SettingsWindow.json (a blocking modal panel), listed
// in the UI form table; the main window's settings button opens it. It
// shows and switches the system settings of DataSystem: vibration
// ("btn_vibration", whose listener on the saved flag lives as long as the
// opening and shows mImgVibrationOn / mImgVibrationOff), sound effects and
// music ("btn_sound", "btn_music" with their on/off images, and a volume
// bar each stepped by "btn_soundDown" / "btn_soundUp" and "btn_musicDown" /
// "btn_musicUp"), the language ("btn_language": English and Simplified
// Chinese in turn, saved), whether the game clock stops while the window is
// minimised ("btn_pause"), a help panel of the keys ("btn_help",
// "btn_helpClose"), and the save moved out and in: "btn_export" writes the
// save to the saves folder (SaveFolder()), "btn_import" takes the newest
// file there, after a second press within a few seconds confirms it, and
// has the game restart into it. What happened shows in the status line.
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "framework/components/ui/UIFormBindBehaviour.h"
#include "framework/core/BindableProperty.h"

namespace host::ui {
class Button;
class Image;
class Text;
}  // namespace host::ui
namespace host {
class GameObject;
}

class Win_SettingsWindowBind : public GameFrame::UIBindView {
public:
    host::ui::Button* mBtnClose = nullptr;
    host::ui::Button* mBtnSound = nullptr;
    host::GameObject* mImgSoundOn = nullptr;
    host::GameObject* mImgSoundOff = nullptr;
    host::ui::Button* mBtnMusic = nullptr;
    host::GameObject* mImgMusicOn = nullptr;
    host::GameObject* mImgMusicOff = nullptr;
    host::ui::Button* mBtnVibration = nullptr;
    host::GameObject* mImgVibrationOn = nullptr;
    host::GameObject* mImgVibrationOff = nullptr;
    host::ui::Button* mBtnLanguage = nullptr;
    host::ui::Text* mTxtLanguage = nullptr;
    // The desktop's own widgets.
    host::ui::Image* mImgSoundVolume = nullptr;
    host::ui::Text* mTxtSoundVolume = nullptr;
    host::ui::Image* mImgMusicVolume = nullptr;
    host::ui::Text* mTxtMusicVolume = nullptr;
    host::GameObject* mImgPauseOn = nullptr;
    host::GameObject* mImgPauseOff = nullptr;
    host::ui::Text* mTxtStatus = nullptr;
    host::GameObject* mHelpPanel = nullptr;

protected:
    void BindWidgets() override;
};

class Win_SettingsWindow : public GameFrame::UIFormLogicBindBehaviour<Win_SettingsWindowBind> {
public:
    // One press of a volume button moves the volume by this much.
    static constexpr float VolumeStep = 0.1f;
    // A second press of "btn_import" within this many real seconds confirms it.
    static constexpr double ImportConfirmSeconds = 5.0;

    void OnOpen(void* userData) override;
    void OnClose() override;
    void OnClick(const std::string& name, host::ui::Button* button) override;

    // Where exports go and the import is taken from: "saves" in the data folder.
    static std::filesystem::path SaveFolder();
    // The newest file of the saves folder, or empty.
    static std::filesystem::path NewestSave();

    // What the status line says now (for tests).
    std::string Status() const;

private:
    void Refresh();
    void SetStatus(const std::string& text);
    void Export();
    void Import();
    void ToggleLanguage();

    std::unique_ptr<GameFrame::IUnRegister> m_vibrationListener;
    double m_importAskedAt = -1.0;
    std::string m_importFile;
};
