// DataAdvertising: press pacing of interstitials, rewarded requests and daily ad counters.
#include "game/data/DataAdvertising.h"

#include "framework/components/ui/UIButtonHooks.h"

#include "framework/core/GameFrameLog.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"
#include "game/data/DataLinks.h"
#include "game/data/GameSound.h"
#include "game/data/ToastRequest.h"
#include "sdk/AdManager.h"
#include "sdk/AdsHandler.h"

using GameFrame::Log;

// Decides when ads are asked for and counts the rewarded ones watched. Button presses arrive
// through a static hook and raise a counter that requests an interstitial at its limit; two
// timers, fed by OnUpdate, can do the same. A rewarded request first resets that pacing, then
// shows the ad if one is ready, and on success fires an event, counts the use and runs the
// caller's callback. Switches, limits and counters live on data nodes named by NodeName. Load must
// run before ads are requested, as it creates the two helper objects.
GAMEFRAME_REGISTER_TYPE(DataAdvertising, "DataAdvertising", GameFrame::Data);

namespace {
// The largest int32_t, given as the daily limit to ad types that have none of their own.
constexpr int32_t kUnlimited = 2147483647;
constexpr const char* kNotReady = "Please Wait,AD not ready";
}  // namespace

// Switches and daily counters share this one naming scheme, so an ad type must not reuse the name
// of a pacing value, or both would land on the same node.
std::string DataAdvertising::NodeName(std::string_view part) {
    return GameFrame::Text::Format(AdverstisingStr, part);
}

// ---- interstitial ----

template <class T>
PlainNodeValue<T>* AdvertisingInterstitial::Make(std::string_view name) {
    // Values start as T{}, that is false or 0, so pacing is off until InitAutoShowADInfo switches
    // it on.
    return PlainNodeValue<T>::Keep(T{}, DataLinks::Nodes().GetOrAddNode(DataAdvertising::NodeName(name)));
}

AdvertisingInterstitial::AdvertisingInterstitial()
    : BaseAdvertisingInfo(AdvertisingType::InterstitialAD),
      m_pressSwitch(Make<bool>(PressSwitchStr)),
      m_pressButtonCount(Make<int32_t>(PressButtonCountStr)),
      m_showPressButtonCount(Make<int32_t>(ShowPressButtonCountStr)),
      m_noTouchSwitch(Make<bool>(NoTouchSwitchStr)),
      m_currentNoTouchTime(Make<float>(CurrentNoTouchTimeStr)),
      m_showNoTouchTme(Make<float>(ShowNoTouchTmeStr)),
      m_noShowADTimeSwitch(Make<bool>(NoShowADTimeSwitchStr)),
      m_currentNoShowADTime(Make<float>(CurrentNoShowADTimeStr)),
      m_showNoShowADTime(Make<float>(ShowNoShowADTimeStr)) {}

void AdvertisingInterstitial::InitAutoShowADInfo(bool pressSwitch, int32_t showPressButtonCount,
                                                 bool noTouchSwitch, float showNoTouchTme,
                                                 bool noShowADTimeSwitch, float showNoShowADTime) {
    SetPressSwitch(pressSwitch);
    SetShowPressButtonCount(showPressButtonCount);
    SetNoTouchSwitch(noTouchSwitch);
    SetShowNoTouchTme(showNoTouchTme);
    SetNoShowADTimeSwitch(noShowADTimeSwitch);
    SetShowNoShowADTime(showNoShowADTime);
}

// Takes the new total, not a step. With a limit of 30, totals up to 29 are stored, and 30 stores 0
// and requests an ad. While the switch is off the total stays frozen. Keep the limit above 0:
// ResetCount passes 0 through here, and 0 >= 0 would request an ad.
void AdvertisingInterstitial::SetPressButtonCount(int32_t v) {
    if (!PressSwitch()) return;
    if (v >= ShowPressButtonCount()) {
        // Set writes the value directly, without another pass through the limit check, and the
        // count restarts whether or not an ad then appears.
        Set(m_pressButtonCount, 0);
        PlayAdvertising();
        return;
    }
    Set(m_pressButtonCount, v);
}

void AdvertisingInterstitial::PlayAdvertising() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAD();
}

void AdvertisingInterstitial::ResetCount() {
    SetPressButtonCount(0);
    SetCurrentNoTouchTime(0);
    SetCurrentNoShowADTime(0);
}

void AdvertisingInterstitial::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (NoTouchSwitch()) {
        if (CurrentNoTouchTime() >= ShowNoTouchTme())
            PlayAdvertising();
        else
            SetCurrentNoTouchTime(CurrentNoTouchTime() + elapseSeconds);
    }
    if (NoShowADTimeSwitch()) {
        if (CurrentNoShowADTime() >= ShowNoShowADTime())
            PlayAdvertising();
        else
            SetCurrentNoShowADTime(CurrentNoShowADTime() + elapseSeconds);
    }
}

// ---- rewarded ----

AdvertisingRewardADInfo::AdvertisingRewardADInfo() : BaseAdvertisingInfo(AdvertisingType::Reward) {
    if (AdsHandler* handler = AdsHandler::Instance()) {
        handler->OnRVLoadSucceedEvent.Add(
            BundleEvent<>::Handler::Bind(this, &AdvertisingRewardADInfo::OnRewardLoaded));
        // Remembers that the handler was added, so the destructor removes it only in that case.
        m_subscribed = true;
    } else {
        Log::Warning("no ads handler: rewarded loads are not reported");
    }
}

AdvertisingRewardADInfo::~AdvertisingRewardADInfo() {
    if (!m_subscribed) return;
    // The handler may be gone before this object, hence the null check. Remove gets the same
    // object and method that were bound in the constructor, so the two can be matched.
    if (AdsHandler* handler = AdsHandler::Peek())
        handler->OnRVLoadSucceedEvent.Remove(
            BundleEvent<>::Handler::Bind(this, &AdvertisingRewardADInfo::OnRewardLoaded));
}

void AdvertisingRewardADInfo::OnRewardLoaded() {
    DataLinks::Fire(this, ShowAdvertisingLoadSuccessArg::Create(AdvertisingType::Reward));
}

bool AdvertisingRewardADInfo::AdvertisingIsReady() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->IsRewardADReady();
}

void AdvertisingRewardADInfo::PlayAdvertising(bool mustShow, std::function<void()> callBack,
                                              const std::string& adType) {
    AdManager* ads = AdManager::Instance();
    // Without a ready ad the player sees a toast and the callback is dropped, never called later.
    // Callers must not wait for it.
    if (!ads || !ads->IsRewardADReady()) {
        ToastRequest::ShowToast(kNotReady);
        return;
    }
    // The ad can finish after this object is destroyed. The weak pointer lets the callback notice
    // that before it touches any member.
    std::weak_ptr<int> alive = m_alive;
    ads->ShowRewardAD(adType, [this, alive, callBack = std::move(callBack), adType] {
        if (alive.expired()) return;
        // The caller's callback comes last, so it already finds the use counted. An empty ad type
        // still fires the event and plays the sound, but counts nowhere.
        DataLinks::Fire(this, ShowWatchADSuccessEventArg::Create(adType, AdvertisingType::Reward));
        GameSound::Play(GameSoundType::Reward);
        if (!adType.empty()) GetOrCreateDayResetDataByadType(adType)->AddUseCount();
        if (callBack) callBack();
    });
}

DayResetData* AdvertisingRewardADInfo::GetOrCreateDayResetDataByadType(std::string_view adType) {
    GameFrame::DataNode* node = DataLinks::Nodes().GetOrAddNode(DataAdvertising::NodeName(adType));
    // The types listed in LoadAdvertisingAutoInfo already have data with a daily limit, which is
    // returned as it is. Only a type met here for the first time gets the unlimited counter.
    if (auto* data = node->GetData<DayResetData>()) return data;
    DayResetData* data = DayResetData::Create(node->FullName(), kUnlimited);
    node->SetData(data);
    return data;
}

// ---- module ----

void DataAdvertising::Init() {
    Log::Info("Init DataAdvertising");
    Lauch::SetAdvertising(this);
    // Every press of a bound button counts for the interstitial pacing.
    GameFrame::UIButtonHooks::SetPressCounter(&DataAdvertising::CountButtonPress);
}

void DataAdvertising::Load() {
    Log::Info("Load DataAdvertising");
    SetIsLoaded(true);
    m_AdvertisingInterstitial = std::make_unique<AdvertisingInterstitial>();
    m_AdvertisingRewardADInfo = std::make_unique<AdvertisingRewardADInfo>();
    // Has to follow the creation of the interstitial object, because InitAutoShowADInfo silently
    // does nothing without it.
    LoadAdvertisingAutoInfo();
}

void DataAdvertising::Shutdown() {
    GameFrame::UIButtonHooks::SetPressCounter(nullptr);
    if (Lauch::Advertising() == this) Lauch::SetAdvertising(nullptr);
    // The rewarded object goes first, so while it exists the interstitial one does too.
    // ShowRewardAD relies on this.
    m_AdvertisingRewardADInfo.reset();
    m_AdvertisingInterstitial.reset();
}

void DataAdvertising::LoadAdvertisingAutoInfo() {
    // Only press pacing is on, with a limit of 30. Both timers are off, so their limits of 0 are
    // never compared.
    InitAutoShowADInfo(true, 30, false, 0, false, 0);
    for (std::string_view key :
         {GeneratorCountADKey, AddPointCountADKey, CompoundCountADKey, SizeUpADKey, FireCountADKey})
        AddDayResetData(key);
}

void DataAdvertising::InitAutoShowADInfo(bool pressSwitch, int32_t showPressButtonCount, bool noTouchSwitch,
                                         float showNoTouchTme, bool noShowADTimeSwitch,
                                         float showNoShowADTime) {
    if (m_AdvertisingInterstitial)
        m_AdvertisingInterstitial->InitAutoShowADInfo(pressSwitch, showPressButtonCount, noTouchSwitch,
                                                      showNoTouchTme, noShowADTimeSwitch, showNoShowADTime);
}

void DataAdvertising::AddDayResetData(std::string_view key) {
    GameFrame::DataNode* node = DataLinks::Nodes().GetOrAddNode(NodeName(key));
    // Puts new data on the node without looking at what it holds, unlike
    // GetOrCreateDayResetDataByadType.
    node->SetData(DayResetData::Create(node->FullName(), DailyAdCount));
}

DayResetData* DataAdvertising::GetDayResetData(std::string_view key) {
    // Only looks the counter up and creates nothing, so callers must be ready for a key that was
    // never added.
    return DataLinks::Nodes().GetData<DayResetData>(NodeName(key));
}

void DataAdvertising::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    GameFrame::Data::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_AdvertisingInterstitial) m_AdvertisingInterstitial->OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_AdvertisingRewardADInfo) m_AdvertisingRewardADInfo->OnUpdate(elapseSeconds, realElapseSeconds);
}

void DataAdvertising::ShowRewardAD(bool mustShow) {
    // The empty ad type means that the view is not counted against a daily limit.
    ShowRewardAD(nullptr, std::string(), mustShow);
}

void DataAdvertising::ShowRewardAD(std::function<void()> callBack, bool mustShow) {
    ShowRewardAD(std::move(callBack), std::string(), mustShow);
}

void DataAdvertising::ShowRewardAD(std::function<void()> callBack, const std::string& adType, bool mustShow) {
    if (!m_AdvertisingRewardADInfo) {
        Log::Error("DataAdvertising is not loaded");
        return;
    }
    // Checking the rewarded object is enough, because Load creates the interstitial one before it.
    // The pacing restarts even if no rewarded ad turns out to be ready.
    m_AdvertisingInterstitial->ResetCount();
    m_AdvertisingRewardADInfo->PlayAdvertising(mustShow, std::move(callBack), adType);
}

bool DataAdvertising::RewardADReady() {
    return m_AdvertisingRewardADInfo && m_AdvertisingRewardADInfo->AdvertisingIsReady();
}

void DataAdvertising::ShowInterstitialAD() {
    if (m_AdvertisingInterstitial) m_AdvertisingInterstitial->PlayAdvertising();
}

void DataAdvertising::CountButtonPress() {
    DataAdvertising* data = Lauch::Advertising();
    if (!data || !data->m_AdvertisingInterstitial) return;
    AdvertisingInterstitial* inter = data->m_AdvertisingInterstitial.get();
    // Goes through the setter so that the limit is checked: at a stored 29 this passes 30, which
    // resets the count and requests the interstitial.
    inter->SetPressButtonCount(inter->PressButtonCount() + 1);
}
