// PXSDKTime: the play-time tracker and its minute events.
//
// Counts scaled game time; every 60 s of play it adds a minute to the saved
// count, sends "minutes_10" to the attribution service every tenth minute,
// and for the first 299 minutes of the device's lifetime sends
// "minutes_thousand" (and on the install day, for the first 49 minutes,
// "minutes") with the count. The counters live in the preferences store
// directly under the keys below; the first-run date is saved as text
// ("1/31/2026 12:00:00 AM", as the tracker's culture writes a date).
// Scene singleton on the bootstrap's object; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/Singleton.h"

class PXSDKTime : public SceneSingleton<PXSDKTime> {
public:
    static constexpr int32_t MINUTES = 60;
    static constexpr int32_t TEN_MINUTE_CUTDOWN = 10;
    static constexpr int32_t TIME_LIMIT = 300;
    static constexpr int32_t MAX_TIME = 49;
    static constexpr const char* MinutesEvent = "minutes";
    static constexpr const char* TenMinutesEvent = "minutes_10";
    static constexpr const char* ThousandMinutesEvent = "minutes_thousand";
    static constexpr const char* COUNT_MINUTE_KEY = "PXSDK_COUNT_MINUTE_KEY";
    static constexpr const char* COUNT_TEN_MINUTE_KEY = "COUNT_TEN_MINUTE_KEY";
    static constexpr const char* FIRST_TIME_KEY = "PXSDK_FIRST_TIME_KEY";
    static constexpr const char* COUNT_DAY_KEY = "PXSDK_COUNT_DAY_KEY";

    int32_t CountMinutes() const { return m_countMinutes; }
    void SetCountMinutes(int32_t v);
    int32_t Count10Minutes() const { return m_count10Minutes; }
    void SetCount10Minutes(int32_t v);
    // UTC ticks of the first run's date (midnight).
    int64_t FirstTime() const { return m_firstTime; }
    void SetFirstTime(int64_t utcDateTicks);
    int32_t CountDayKey() const { return m_countDayKey; }
    void SetCountDayKey(int32_t v);
    float countTime = 0;

    // The minute count the ads handler reports: the tracker's, or the saved
    // one when no tracker runs.
    static int32_t CurrentCountMinutes();

    // The date text of a tick count ("M/d/yyyy h:mm:ss tt") and back; false
    // when the text is not such a date.
    static std::string DateText(int64_t ticks);
    static bool ParseDateText(const std::string& text, int64_t& ticks);

protected:
    void Start() override;
    void Update() override;

private:
    void SendMinuteEvents();
    void UpdateCountDay();
    static int64_t TodayUtc();

    int32_t m_countMinutes = -1;
    int32_t m_count10Minutes = -1;
    int64_t m_firstTime = 0;
    int32_t m_countDayKey = 0;
};
