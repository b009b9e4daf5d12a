// DailyData: sign-in, spin, system switches and the analytics facade.
#include "game/data/DailyData.h"

#include <algorithm>

#include "framework/components/localization/LocalizationComponent.h"
#include "framework/components/services/SoundComponent.h"
#include "framework/components/ui/UIButtonHooks.h"
#include "framework/core/DataTable.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Language.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"
#include "game/data/DataLinks.h"
#include "game/data/GameSound.h"
#include "game/data/NodeValues.h"
#include "game/data/PlainNodeValue.h"
#include "game/data/WorldHooks.h"
#include "host/core/Clock.h"
#include "host/core/Random.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/PXRateMgr.h"
#include "sdk/SDKBundle.h"

using GameFrame::Log;

// Keeps the player's sign-in, spin and device settings in saved values hung on root data nodes,
// and passes game events on to analytics. Modules with saved state fetch it in Load through
// RootSave, and their getters fall back to a default before that. DataSystem also pushes its
// values outwards, to the sound groups, the haptics and the game's texts. Hooks into buttons and
// the world state are set in Init or Load and taken back in Shutdown, because several of them hold
// a pointer to their module.
GAMEFRAME_REGISTER_TABLE(SignInConfig, "SignInConfig", "SignInConfigInfo",
                         GameFrame::TableField("ID", &SignInConfigInfo::ID),
                         GameFrame::TableField("SigninDay", &SignInConfigInfo::SigninDay),
                         GameFrame::TableField("RewardID", &SignInConfigInfo::RewardID));
GAMEFRAME_REGISTER_TABLE(SpinConfig, "SpinConfig", "SpinConfigInfo",
                         GameFrame::TableField("ID", &SpinConfigInfo::ID),
                         GameFrame::TableField("RewardEnum", &SpinConfigInfo::RewardEnum),
                         GameFrame::TableField("RewardValue", &SpinConfigInfo::RewardValue),
                         GameFrame::TableField("Angle", &SpinConfigInfo::Angle));

GAMEFRAME_REGISTER_TYPE(DataSignIn, "DataSignIn", GameFrame::Data);
GAMEFRAME_REGISTER_TYPE(DataSpin, "DataSpin", GameFrame::Data);
GAMEFRAME_REGISTER_TYPE(DataSystem, "DataSystem", GameFrame::Data);
GAMEFRAME_REGISTER_TYPE(DataBuriedEvent, "DataBuriedEvent", GameFrame::Data);

namespace {

template <class T>
GameFrame::IDataTable<T>* Table() {
    return GameFrame::GameFrameEntry::GetModule<GameFrame::IDataTableManager>()->GetDataTable<T>();
}

// A saved value kept as the data of the root node `name`, keyed by the node's path.
template <class Save, class V>
Save* RootSave(std::string_view name, const V& defaultValue) {
    // The node's full path doubles as the save key, so renaming a node leaves the value stored
    // under the old path behind.
    GameFrame::DataNode* node = DataLinks::Nodes().GetOrAddNode(name);
    Save* save = Save::Create(node->FullName(), defaultValue);
    SavedNodeValue<Save>::Keep(save, node);
    return save;
}

// Compares day numbers and not elapsed time: two moments a few minutes apart are different days
// when the number changes between them.
bool SameDay(int64_t a, int64_t b) {
    return host::DayNumber(a) == host::DayNumber(b);
}

}  // namespace

// ---- DataSignIn ----

void DataSignIn::Init() {
    Log::Info("Init DataSignIn");
}

void DataSignIn::Load() {
    Log::Info("Load DataSignIn");
    // The defaults describe a player who has never signed in: a time of 0 and no days counted.
    lastSigninTimeInfo = RootSave<GameFrame::BindableLongSave>(LastSigninTimeStr, int64_t{0});
    signinCountInfo = RootSave<GameFrame::BindableIntSave>(SigninDayStr, int32_t{0});
    SetIsLoaded(true);
}

int32_t DataSignIn::SignInDayCount() {
    auto* table = Table<SignInConfigInfo>();
    return table ? table->Count() : 0;
}

::SiginState DataSignIn::SiginState() const {
    // Before Load the pointer is null and the state is Init. A time of 0, the default and also
    // what ClearSignin writes, lies on a day long past and so reads as not signed in.
    return lastSigninTimeInfo && SameDay(lastSigninTimeInfo->Value(), host::Clock::LocalNowTicks())
               ? ::SiginState::SignIned
               : ::SiginState::Init;
}

// The stored count means days already signed, so an unsigned day is count + 1. With a table of 7
// rows and a count of 3, the answer is 4 before signing in and, as the count has then become 4,
// still 4 afterwards.
int32_t DataSignIn::CurrentSiginDay() const {
    const int32_t count = signinCountInfo ? signinCountInfo->Value() : 0;
    if (SiginState() == ::SiginState::Init) return count + 1;
    // Siginin wraps the count to 0 on the last day of a cycle. A count of 0 on a day already
    // signed therefore stands for that last day, 7 with 7 rows, and not for day 0.
    return count == 0 ? SignInDayCount() : count;
}

// Needs Load to have run, since both saved values are used here without a null check. A second
// call on the same day logs a warning and changes nothing.
void DataSignIn::Siginin() {
    if (SiginState() == ::SiginState::SignIned) {
        Log::Warning("已经签到过不能在签到");
        return;
    }
    lastSigninTimeInfo->SetValue(host::Clock::LocalNowTicks());
    int32_t count = signinCountInfo->Value() + 1;
    // With 7 rows, a count of 6 becomes 7 and wraps to 0, so the next day starts again at day 1. A
    // missing or empty table gives a length of 0 and the count stays at 0.
    if (count >= SignInDayCount()) count = 0;
    signinCountInfo->SetValue(count);
}

void DataSignIn::ClearSignin() {
    // Only the time is cleared. The count stays, so signing in again on the same day moves on to
    // the next day of the cycle.
    if (lastSigninTimeInfo) lastSigninTimeInfo->SetValue(0);
}

// ---- DataSpin ----

void DataSpin::Init() {
    Log::Info("Init DataSpin");
}

void DataSpin::Load() {
    Log::Info("Load DataSpin");
    m_isFirst = RootSave<GameFrame::BindableBoolSave>(spinFirstStr, true);
    SetIsLoaded(true);
}

void DataSpin::SetIsFirstSpin(bool value) {
    // Writes only when the value differs, because each SetValue is a change to saved data. Before
    // Load the call does nothing.
    if (m_isFirst && m_isFirst->Value() != value) m_isFirst->SetValue(value);
}

const SpinConfigInfo* DataSpin::GetSpinConfigInfo(int32_t id) const {
    auto* table = Table<SpinConfigInfo>();
    return table ? table->GetDataRow(id) : nullptr;
}

const SpinConfigInfo* DataSpin::GetReward() const {
    auto* table = Table<SpinConfigInfo>();
    // An empty table has to be caught here, as there would be no row to index below.
    if (!table || table->Count() == 0) return nullptr;
    const auto rows = table->GetAllDataRows();
    return rows[static_cast<size_t>(host::Random::Range(0, static_cast<int32_t>(rows.size())))];
}

// ---- DataSystem ----

void DataSystem::Init() {
    Log::Info("Init DataSystem");
    // Makes this module reachable through Lauch before its values are loaded. Calls that arrive
    // early meet the null checks in the getters and setters.
    Lauch::SetSystemSet(this);
    // A bound button whose marker asks for it plays the selection haptic, if the player allows vibration.
    GameFrame::UIButtonHooks::SetSelectionHaptic([this] { PlayVibrate(host::HapticPreset::Selection); });
    if (host::Haptics* haptics = host::Haptics::Current()) haptics->Play(host::HapticPreset::Selection);
}

void DataSystem::Load() {
    Log::Info("Load DataSystem");
    m_vibration = RootSave<GameFrame::BindableBoolSave>(vibrationStr, true);
    GameFrame::ISettingHelper& settings = GameFrame::SaveSettings();
    // The flag must be read before it is saved as false two steps below. The node keeps the value
    // read, so the rest of this run still sees true on a first start, while the next start reads
    // false.
    const bool firstLogin = settings.GetBool(isFirstLoginStr, true);
    PlainNodeValue<bool>::Keep(firstLogin, DataLinks::Nodes().GetOrAddNode(isFirstLoginStr));
    settings.SetBool(isFirstLoginStr, false);
    // Both switches are fetched before the volumes are applied: ApplySound returns at once while
    // m_sound is null, and reads m_music through IsMusic, which is false until it is set.
    m_sound = RootSave<GameFrame::BindableBoolSave>(isSoundStr, true);
    m_music = RootSave<GameFrame::BindableBoolSave>(isMusicStr, true);
    m_soundVolume = RootSave<GameFrame::BindableFloatSave>(soundVolumeStr, DefaultSoundVolume);
    m_musicVolume = RootSave<GameFrame::BindableFloatSave>(musicVolumeStr, DefaultMusicVolume);
    m_pauseWhenMinimised = RootSave<GameFrame::BindableBoolSave>(pauseWhenMinimisedStr, false);
    m_language = RootSave<GameFrame::BindableStringSave>(languageStr, std::string());
    // An empty name means that no choice was made, so the language already in use is kept.
    if (!m_language->Value().empty()) SetChosenLanguage(m_language->Value());
    // A volume edited outside the game to a value out of range is taken back into it.
    SetSoundVolume(SoundVolume());
    SetMusicVolume(MusicVolume());
    // Every bound button press makes the button sound.
    GameFrame::UIButtonHooks::SetPressSound([] { GameSound::Play(GameSoundType::Button); });
    ApplySound();
    SetIsLoaded(true);
}

void DataSystem::Shutdown() {
    // The haptic hook captures this module, so it must be gone before the module is.
    GameFrame::UIButtonHooks::SetSelectionHaptic(nullptr);
    // Clears the slot only if it still points here, so a module registered later is not dropped by
    // this one's shutdown.
    if (Lauch::SystemSet() == this) Lauch::SetSystemSet(nullptr);
    GameFrame::UIButtonHooks::SetPressSound(nullptr);
    // With the pointers null the getters return their defaults and the setters write nothing, so a
    // late call from a screen stays harmless.
    m_vibration = nullptr;
    m_sound = nullptr;
    m_music = nullptr;
    m_soundVolume = nullptr;
    m_musicVolume = nullptr;
    m_pauseWhenMinimised = nullptr;
    m_language = nullptr;
}

void DataSystem::SetChosenLanguage(const std::string& languageName) {
    GameFrame::Language language{};
    // An unknown name leaves both the saved choice and the current texts as they were.
    if (!GameFrame::TryParseEnum(languageName, language)) {
        Log::Warning("the saved language {0} is not one the game knows; the device's stays", languageName);
        return;
    }
    // The choice is saved before the localization component is looked up, so it is kept even when
    // there is none to apply it to. At load the name equals the saved one and is not written
    // again.
    if (m_language && m_language->Value() != languageName) m_language->SetValue(languageName);
    GameFrame::LocalizationComponent* texts = Lauch::Localization();
    // Loading the texts again is skipped when that language is already active.
    if (!texts || texts->GetLanguage() == language) return;
    // The language has to be set first, because LoadData takes no argument that says which texts
    // to load.
    texts->SetLanguage(language);
    texts->LoadData();
}

void DataSystem::SetVibration(bool value) {
    if (m_vibration && m_vibration->Value() != value) m_vibration->SetValue(value);
}

void DataSystem::SetSound(bool value) {
    if (m_sound && m_sound->Value() != value) m_sound->SetValue(value);
    ApplySound();
}

void DataSystem::SetMusic(bool value) {
    if (m_music && m_music->Value() != value) m_music->SetValue(value);
    ApplySound();
}

namespace {
float Volume(float value, float fallback) {
    // NaN is the one value that does not equal itself. It needs its own test because clamp
    // compares, and each comparison with NaN is false, so it would come out unchanged. Otherwise
    // 1.5 becomes 1 and -0.2 becomes 0.
    if (!(value == value)) return fallback;  // NaN
    return std::clamp(value, 0.0f, 1.0f);
}
}  // namespace

void DataSystem::SetSoundVolume(float value) {
    value = Volume(value, DefaultSoundVolume);
    // The comparison uses the corrected value, so at load a stored 1.5 is replaced by 1, while a
    // stored 0.8 causes no write.
    if (m_soundVolume && m_soundVolume->Value() != value) m_soundVolume->SetValue(value);
    ApplySound();
}

void DataSystem::SetMusicVolume(float value) {
    value = Volume(value, DefaultMusicVolume);
    if (m_musicVolume && m_musicVolume->Value() != value) m_musicVolume->SetValue(value);
    ApplySound();
}

void DataSystem::SetPauseWhenMinimised(bool value) {
    if (m_pauseWhenMinimised && m_pauseWhenMinimised->Value() != value) m_pauseWhenMinimised->SetValue(value);
}

void DataSystem::ApplySound() const {
    GameFrame::SoundComponent* sound = Lauch::Sound();
    if (!sound || !m_sound) return;
    const std::string effects(GameSound::EffectGroup), music(GameSound::MusicGroup);
    // A group that does not exist yet is passed over. Its settings reach it only at a later call
    // of ApplySound.
    if (sound->HasSoundGroup(effects)) {
        // Mute and volume are set separately, so switching effects off keeps the chosen volume for
        // when they are switched on again.
        sound->SetSoundGroupMute(effects, !IsSound());
        sound->SetSoundGroupVolume(effects, SoundVolume());
    }
    if (sound->HasSoundGroup(music)) {
        sound->SetSoundGroupMute(music, !IsMusic());
        sound->SetSoundGroupVolume(music, MusicVolume());
    }
}

void DataSystem::PlayVibrate(host::HapticPreset presetType) {
    // The switch is tested at each call, so a change of setting counts from the next vibration on.
    // Before Load it reads false and nothing plays.
    if (!Vibration()) return;
    if (host::Haptics* haptics = host::Haptics::Current()) haptics->Play(presetType);
}

void DataSystem::GoToLike() {
    PXRateMgr::ShowRate();
}

// ---- DataBuriedEvent ----

void DataBuriedEvent::Init() {
    Log::Info("Init DataBuriedEvent");
    // The world state reports each move to the next world through these.
    Compound::WorldHooks::TrackCustomEvent = [this](std::string_view name, std::string_view property) {
        TrackCustomEvent(std::string(name), std::string(property));
    };
    Compound::WorldHooks::LevelTotalEvent = [this] { LevelTotalEvent(); };
}

void DataBuriedEvent::Load() {
    Log::Info("Load DataBuriedEvent");
    SetIsLoaded(true);
    // On later starts the load ends here, so the two opening events go out only on a first start.
    if (!IsFirstLogin()) return;
    LevelTotalEvent();
    TrackCustomEvent("FactoryUnlock", GameFrame::Text::Format("{0:D4}", 0));
}

void DataBuriedEvent::Shutdown() {
    Compound::WorldHooks::TrackCustomEvent = nullptr;
    Compound::WorldHooks::LevelTotalEvent = nullptr;
}

bool DataBuriedEvent::IsFirstLogin() {
    // Reads the node and not the saved setting, which DataSystem has already turned to false by
    // now. A node without the flag counts as not the first start.
    auto* flag = DataLinks::Nodes().GetData<PlainNodeValue<bool>>(DataSystem::isFirstLoginStr);
    return flag && flag->Value;
}

void DataBuriedEvent::LevelTotalEvent() {
    SDKBundle::LevelTotalEvent();
}

// The single text is wrapped in EventParts and goes through SDKBundle, while the overload with a
// property table goes straight to AnalyticsManager.
void DataBuriedEvent::TrackCustomEvent(const std::string& eventName, const std::string& eventProperties) {
    SDKBundle::TrackCustomEvent(eventName, EventParts{eventProperties});
}

void DataBuriedEvent::TrackCustomEvent(const std::string& eventName, const EventProperties& eventProperties) {
    AnalyticsManager::TrackCustomEvent(eventName, std::optional<EventProperties>(eventProperties));
}

void DataBuriedEvent::GameLevelEvent(int32_t worldID, int32_t level) {
    SDKBundle::GameLevelEvent(worldID, level);
}
void DataBuriedEvent::GameSuccess(int32_t level, int32_t score) {
    SDKBundle::GameSuccess(level, score);
}
void DataBuriedEvent::GameFailed(int32_t level, int32_t score) {
    SDKBundle::GameFailed(level, score);
}
