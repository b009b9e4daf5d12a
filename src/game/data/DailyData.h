// DailyData: the small modules around the core loop.
//
// DataSignIn — the daily sign-in streak: the last sign-in moment (local
//   ticks) and the days signed in the current cycle, as the data of the root
//   nodes "lastSigininTime" and "SiginDayInfo". The cycle is as long as the
//   sign-in table; missing a day does not break it.
// DataSpin — the lucky spin's free first use ("spinIsFirst") and its draw.
// DataSystem — the vibration and sound switches ("isVibration", "isSound")
//   and the first-start flag: the plain key "isFirstLogin" is read at load,
//   published for this run at the root node "isFirstLogin" and saved false.
//   Beside them, the desktop's settings: the music switch ("isMusic"), the
//   volumes of effects and music ("soundVolume", "musicVolume", 0..1) and
//   whether the game clock stops while the window is minimised
//   ("isPauseWhenMinimised", off: the idle game runs on, as on a phone) and
//   the language chosen on the settings screen ("language", applied at load). The
//   sound switches and volumes are applied to the "EFF" and "BGM" groups at
//   load and at every change.
// DataBuriedEvent — the game's analytics facade. At load it reports the first
//   start, so it must load after DataSystem.
//
// No screen of this game offers the sign-in or the spin; their modules keep
// their state all the same. Saved values persist at every change.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/components/BindableSave.h"
#include "framework/core/DataManager.h"
#include "framework/core/DataTableAsset.h"
#include "framework/core/Enum.h"
#include "game/data/Goods.h"
#include "host/services/DeviceServices.h"
#include "sdk/EventProperties.h"

struct SignInConfigInfo : GameFrame::IDataRow {
    int32_t ID = 0;
    int32_t SigninDay = 0;
    int32_t RewardID = 0;
    int32_t Id() const override { return ID; }
};
struct SignInConfig : GameFrame::BaseConfigurationTable<SignInConfigInfo> {};

struct SpinConfigInfo : GameFrame::IDataRow {
    int32_t ID = 0;
    ::GoodType RewardEnum = ::GoodType::None;
    double RewardValue = 0;
    float Angle = 0;
    int32_t Id() const override { return ID; }
};
struct SpinConfig : GameFrame::BaseConfigurationTable<SpinConfigInfo> {};

enum class SiginState : int32_t { Init = 0, SignIned = 1 };
GAMEFRAME_ENUM_NAMES(SiginState, Init, SignIned)

class DataSignIn final : public GameFrame::Data {
public:
    static constexpr std::string_view LastSigninTimeStr = "lastSigininTime";
    static constexpr std::string_view SigninDayStr = "SiginDayInfo";

    GameFrame::BindableLongSave* lastSigninTimeInfo = nullptr;
    GameFrame::BindableIntSave* signinCountInfo = nullptr;

    void Init() override;
    void Load() override;
    void Shutdown() override {}

    ::SiginState SiginState() const;
    int32_t CurrentSiginDay() const;
    void Siginin();
    void ClearSignin();
    // The number of rows of the sign-in table: the length of a cycle.
    static int32_t SignInDayCount();
};

class DataSpin final : public GameFrame::Data {
public:
    static constexpr std::string_view spinFirstStr = "spinIsFirst";

    void Init() override;
    void Load() override;
    void Shutdown() override {}

    bool IsFirstSpin() const { return m_isFirst && m_isFirst->Value(); }
    void SetIsFirstSpin(bool value);
    // The spin row with that id; null when there is none.
    const SpinConfigInfo* GetSpinConfigInfo(int32_t id) const;
    // One row of the spin table, uniformly at random; null for an empty table.
    const SpinConfigInfo* GetReward() const;

private:
    GameFrame::BindableBoolSave* m_isFirst = nullptr;
};

class DataSystem final : public GameFrame::Data {
public:
    static constexpr std::string_view vibrationStr = "isVibration";
    static constexpr std::string_view isSoundStr = "isSound";
    static constexpr std::string_view isFirstLoginStr = "isFirstLogin";
    static constexpr std::string_view isMusicStr = "isMusic";
    static constexpr std::string_view soundVolumeStr = "soundVolume";
    static constexpr std::string_view musicVolumeStr = "musicVolume";
    static constexpr std::string_view pauseWhenMinimisedStr = "isPauseWhenMinimised";
    static constexpr std::string_view languageStr = "language";
    static constexpr float DefaultSoundVolume = 0.8f;
    static constexpr float DefaultMusicVolume = 0.5f;

    void Init() override;
    void Load() override;
    void Shutdown() override;

    bool Vibration() const { return m_vibration && m_vibration->Value(); }
    void SetVibration(bool value);
    void SetVibration() { SetVibration(!Vibration()); }
    bool IsSound() const { return m_sound && m_sound->Value(); }
    void SetSound(bool value);
    void SetSound() { SetSound(!IsSound()); }
    bool IsMusic() const { return m_music && m_music->Value(); }
    void SetMusic(bool value);
    void SetMusic() { SetMusic(!IsMusic()); }
    float SoundVolume() const { return m_soundVolume ? m_soundVolume->Value() : DefaultSoundVolume; }
    float MusicVolume() const { return m_musicVolume ? m_musicVolume->Value() : DefaultMusicVolume; }
    // Clamped to 0..1.
    void SetSoundVolume(float value);
    void SetMusicVolume(float value);
    bool PauseWhenMinimised() const { return m_pauseWhenMinimised && m_pauseWhenMinimised->Value(); }
    void SetPauseWhenMinimised(bool value);
    // The switches and volumes onto the sound groups.
    void ApplySound() const;
    // The language the player chose (a Language member's name), empty for the device's.
    std::string ChosenLanguage() const { return m_language ? m_language->Value() : std::string(); }
    // Saves the choice and loads that language's texts.
    void SetChosenLanguage(const std::string& languageName);

    // The saved switch itself, for screens that listen to it.
    GameFrame::BindableBoolSave* VibrationInfo() const { return m_vibration; }
    GameFrame::BindableBoolSave* SoundInfo() const { return m_sound; }
    GameFrame::BindableBoolSave* MusicInfo() const { return m_music; }

    void PlayVibrate(host::HapticPreset presetType);
    // The store's rating prompt.
    void GoToLike();

private:
    GameFrame::BindableBoolSave* m_vibration = nullptr;
    GameFrame::BindableBoolSave* m_sound = nullptr;
    GameFrame::BindableBoolSave* m_music = nullptr;
    GameFrame::BindableFloatSave* m_soundVolume = nullptr;
    GameFrame::BindableFloatSave* m_musicVolume = nullptr;
    GameFrame::BindableBoolSave* m_pauseWhenMinimised = nullptr;
    GameFrame::BindableStringSave* m_language = nullptr;
};

class DataBuriedEvent final : public GameFrame::Data {
public:
    void Init() override;
    void Load() override;
    void Shutdown() override;

    void LevelTotalEvent();
    // A custom event with one text part ("FactoryUnlock", "0000").
    void TrackCustomEvent(const std::string& eventName, const std::string& eventProperties);
    // A custom event with a table of properties.
    void TrackCustomEvent(const std::string& eventName, const EventProperties& eventProperties);
    void GameLevelEvent(int32_t worldID, int32_t level);
    void GameSuccess(int32_t level, int32_t score);
    void GameFailed(int32_t level, int32_t score);
    // The first-start flag that DataSystem published for this run; false when it did not.
    static bool IsFirstLogin();
};
