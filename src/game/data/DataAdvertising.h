// DataAdvertising: the one entry through which the game asks for advertisements.
//
// Interstitials are paced by button presses: every button bound through the
// framework's binding classes counts one press (CountButtonPress), and the
// 30th press asks the ad manager for an interstitial, whose own gates decide
// whether one shows. Two timed triggers (idle time, time without an
// advertisement) exist and are off. The nine pacing values are unsaved node
// values at the root nodes "Adverstising_<name>" and are rebuilt at every
// start.
//
// A rewarded request first restarts the press count, then shows the toast
// "Please Wait,AD not ready" when nothing is loaded; otherwise the caller's
// callback runs only after a view watched to its end, after
// ShowWatchADSuccessEventArg and after one use is added to the request
// tag's daily counter (DayResetData at the root node "Adverstising_<tag>";
// the five upgrade tags allow 10 a day, any other tag is unlimited).
// ShowAdvertisingLoadSuccessArg tells screens that a rewarded advertisement
// has loaded.
//
// Ownership: the data manager owns the module; the module owns its two
// infos; the nodes own the pacing values and the counters. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/DataManager.h"
#include "framework/core/Enum.h"
#include "framework/core/EventPool.h"
#include "game/data/DayResetData.h"
#include "game/data/PlainNodeValue.h"

enum class AdvertisingType : int32_t { None = 0, Reward = 1, InterstitialAD = 2, Banner = 3 };
GAMEFRAME_ENUM_NAMES(AdvertisingType, None, Reward, InterstitialAD, Banner)

class ShowAdvertisingLoadSuccessArg final : public GameFrame::EventArgs<ShowAdvertisingLoadSuccessArg> {
public:
    ::AdvertisingType AdvertisingType = ::AdvertisingType::None;
    static ShowAdvertisingLoadSuccessArg* Create(::AdvertisingType type) {
        ShowAdvertisingLoadSuccessArg* e = Acquire();
        e->AdvertisingType = type;
        return e;
    }
    void Clear() override { AdvertisingType = ::AdvertisingType::None; }
};

class ShowWatchADSuccessEventArg final : public GameFrame::EventArgs<ShowWatchADSuccessEventArg> {
public:
    std::string AdType;
    ::AdvertisingType AdvertisingType = ::AdvertisingType::None;
    static ShowWatchADSuccessEventArg* Create(std::string_view adType, ::AdvertisingType type) {
        ShowWatchADSuccessEventArg* e = Acquire();
        e->AdType = std::string(adType);
        e->AdvertisingType = type;
        return e;
    }
    void Clear() override {
        AdType.clear();
        AdvertisingType = ::AdvertisingType::None;
    }
};

class BaseAdvertisingInfo {
public:
    explicit BaseAdvertisingInfo(AdvertisingType type) : AdType(type) {}
    virtual ~BaseAdvertisingInfo() = default;
    const AdvertisingType AdType;
    virtual bool AdvertisingIsReady() = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
};

class AdvertisingInterstitial final : public BaseAdvertisingInfo {
public:
    static constexpr std::string_view PressSwitchStr = "PressSwitchStr";
    static constexpr std::string_view PressButtonCountStr = "PressButtonCount";
    static constexpr std::string_view ShowPressButtonCountStr = "ShowPressButtonCount";
    static constexpr std::string_view NoTouchSwitchStr = "NoTouchSwitch";
    static constexpr std::string_view CurrentNoTouchTimeStr = "CurrentNoTouchTime";
    static constexpr std::string_view ShowNoTouchTmeStr = "ShowNoTouchTme";
    static constexpr std::string_view NoShowADTimeSwitchStr = "NoShowADTimeSwitch";
    static constexpr std::string_view CurrentNoShowADTimeStr = "CurrentNoShowADTime";
    static constexpr std::string_view ShowNoShowADTimeStr = "ShowNoShowADTime";

    AdvertisingInterstitial();

    void InitAutoShowADInfo(bool pressSwitch, int32_t showPressButtonCount, bool noTouchSwitch,
                            float showNoTouchTme, bool noShowADTimeSwitch, float showNoShowADTime);
    // Asks the ad manager for an interstitial; its gates decide.
    void PlayAdvertising();
    void ResetCount();
    bool AdvertisingIsReady() override { return true; }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    bool PressSwitch() const { return m_pressSwitch->Value; }
    void SetPressSwitch(bool v) { Set(m_pressSwitch, v); }
    int32_t PressButtonCount() const { return m_pressButtonCount->Value; }
    // Counts presses; at ShowPressButtonCount the count starts again and an interstitial is asked for.
    void SetPressButtonCount(int32_t v);
    int32_t ShowPressButtonCount() const { return m_showPressButtonCount->Value; }
    void SetShowPressButtonCount(int32_t v) { Set(m_showPressButtonCount, v); }
    bool NoTouchSwitch() const { return m_noTouchSwitch->Value; }
    void SetNoTouchSwitch(bool v) { Set(m_noTouchSwitch, v); }
    float CurrentNoTouchTime() const { return m_currentNoTouchTime->Value; }
    void SetCurrentNoTouchTime(float v) { Set(m_currentNoTouchTime, v); }
    float ShowNoTouchTme() const { return m_showNoTouchTme->Value; }
    void SetShowNoTouchTme(float v) { Set(m_showNoTouchTme, v); }
    bool NoShowADTimeSwitch() const { return m_noShowADTimeSwitch->Value; }
    void SetNoShowADTimeSwitch(bool v) { Set(m_noShowADTimeSwitch, v); }
    float CurrentNoShowADTime() const { return m_currentNoShowADTime->Value; }
    void SetCurrentNoShowADTime(float v) { Set(m_currentNoShowADTime, v); }
    float ShowNoShowADTime() const { return m_showNoShowADTime->Value; }
    void SetShowNoShowADTime(float v) { Set(m_showNoShowADTime, v); }

private:
    template <class T>
    static void Set(PlainNodeValue<T>* slot, T v) {
        if (slot->Value != v) slot->Value = v;
    }
    template <class T>
    static PlainNodeValue<T>* Make(std::string_view name);

    PlainNodeValue<bool>* m_pressSwitch;
    PlainNodeValue<int32_t>* m_pressButtonCount;
    PlainNodeValue<int32_t>* m_showPressButtonCount;
    PlainNodeValue<bool>* m_noTouchSwitch;
    PlainNodeValue<float>* m_currentNoTouchTime;
    PlainNodeValue<float>* m_showNoTouchTme;
    PlainNodeValue<bool>* m_noShowADTimeSwitch;
    PlainNodeValue<float>* m_currentNoShowADTime;
    PlainNodeValue<float>* m_showNoShowADTime;
};

class AdvertisingRewardADInfo final : public BaseAdvertisingInfo {
public:
    AdvertisingRewardADInfo();
    ~AdvertisingRewardADInfo() override;

    bool AdvertisingIsReady() override;
    void OnUpdate(float, float) override {}
    // Shows a rewarded advertisement under the name adType; callBack runs after a completed view.
    void PlayAdvertising(bool mustShow, std::function<void()> callBack, const std::string& adType);
    // The daily counter of a tag; made with no daily limit when the tag has none.
    DayResetData* GetOrCreateDayResetDataByadType(std::string_view adType);

private:
    void OnRewardLoaded();
    bool m_subscribed = false;
    // Lets an ad callback that outlives the info see that it is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class DataAdvertising final : public GameFrame::Data {
public:
    static constexpr std::string_view AdverstisingStr = "Adverstising_{0}";
    static constexpr std::string_view GeneratorCountADKey = "Q517_GeneratorCount_adCount";
    static constexpr std::string_view AddPointCountADKey = "Q517_AddPointCount_adCount";
    static constexpr std::string_view CompoundCountADKey = "Q517_CompoundCount_adCount";
    static constexpr std::string_view SizeUpADKey = "Q517_SizeUp_adCount";
    static constexpr std::string_view FireCountADKey = "Q517_Fire_adCount";
    static constexpr int32_t DailyAdCount = 10;

    void Init() override;
    void Load() override;
    void Shutdown() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void LoadAdvertisingAutoInfo();
    void InitAutoShowADInfo(bool pressSwitch, int32_t showPressButtonCount, bool noTouchSwitch,
                            float showNoTouchTme, bool noShowADTimeSwitch, float showNoShowADTime);
    void AddDayResetData(std::string_view key);
    // The daily counter of a tag; null when none was made.
    static DayResetData* GetDayResetData(std::string_view key);

    void ShowRewardAD(bool mustShow = false);
    void ShowRewardAD(std::function<void()> callBack, bool mustShow = false);
    void ShowRewardAD(std::function<void()> callBack, const std::string& adType, bool mustShow = false);
    // A tag written as a literal would otherwise pick the (callBack, mustShow) form.
    void ShowRewardAD(std::function<void()> callBack, const char* adType, bool mustShow = false) {
        ShowRewardAD(std::move(callBack), std::string(adType ? adType : ""), mustShow);
    }
    bool RewardADReady();
    void ShowInterstitialAD();

    AdvertisingInterstitial* InterstitialAD() const { return m_AdvertisingInterstitial.get(); }
    AdvertisingRewardADInfo* RewardAD() const { return m_AdvertisingRewardADInfo.get(); }

    // One press of a bound button (the framework's button hook calls this).
    static void CountButtonPress();

    static std::string NodeName(std::string_view part);

private:
    std::unique_ptr<AdvertisingInterstitial> m_AdvertisingInterstitial;
    std::unique_ptr<AdvertisingRewardADInfo> m_AdvertisingRewardADInfo;
};
