// PXSDKTime: play minutes, their saved counters and events.
#include "sdk/PXSDKTime.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "host/core/Clock.h"
#include "host/core/Log.h"
#include "host/core/Time.h"
#include "host/store/Preferences.h"
#include "sdk/SDKBundle.h"

namespace {
host::Preferences* Store() {
    return host::Preferences::Current();
}
}  // namespace

int64_t PXSDKTime::TodayUtc() {
    return host::DayNumber(host::Clock::UtcNowTicks()) * host::TicksPerDay;
}

std::string PXSDKTime::DateText(int64_t ticks) {
    const host::DateTime d = host::DateTimeFromTicks(ticks);
    const int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", d.month, d.day, d.year, hour12, d.minute,
                  d.second, d.hour < 12 ? "AM" : "PM");
    return buf;
}

bool PXSDKTime::ParseDateText(const std::string& text, int64_t& ticks) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    char ampm[3] = {};
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2s%n", &month, &day, &year, &hour, &minute, &second,
                    ampm, &used) != 7 ||
        static_cast<size_t>(used) != text.size())
        return false;
    const std::string tt = ampm;
    if ((tt != "AM" && tt != "PM") || month < 1 || month > 12 || day < 1 || day > 31 || year < 1 ||
        year > 9999 || hour < 1 || hour > 12 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    host::DateTime d{year, month, day, (hour % 12) + (tt == "PM" ? 12 : 0), minute, second, 0};
    const int64_t t = host::TicksFromDateTime(d);
    if (!(host::DateTimeFromTicks(t) == d)) return false;  // 2/30 and the like
    ticks = t;
    return true;
}

void PXSDKTime::SetCountMinutes(int32_t v) {
    m_countMinutes = v;
    if (auto* s = Store()) s->SetInt(COUNT_MINUTE_KEY, v);
}

void PXSDKTime::SetCount10Minutes(int32_t v) {
    m_count10Minutes = v;
    if (auto* s = Store()) s->SetInt(COUNT_TEN_MINUTE_KEY, v);
}

void PXSDKTime::SetFirstTime(int64_t utcDateTicks) {
    m_firstTime = utcDateTicks;
    if (auto* s = Store()) s->SetString(FIRST_TIME_KEY, DateText(utcDateTicks));
}

void PXSDKTime::SetCountDayKey(int32_t v) {
    m_countDayKey = v;
    if (auto* s = Store()) s->SetInt(COUNT_DAY_KEY, v);
}

int32_t PXSDKTime::CurrentCountMinutes() {
    if (PXSDKTime* t = Peek()) return t->m_countMinutes;
    const host::Preferences* s = Store();
    return s ? s->GetInt(COUNT_MINUTE_KEY, -1) : -1;
}

void PXSDKTime::Start() {
    // Numbers and dates are written the "en-US" way by this code whatever the
    // process locale, so there is no culture to set here.
    host::Preferences* s = Store();
    m_countDayKey = s ? s->GetInt(COUNT_DAY_KEY, 0) : 0;
    m_countMinutes = s ? s->GetInt(COUNT_MINUTE_KEY, -1) : -1;
    m_count10Minutes = s ? s->GetInt(COUNT_TEN_MINUTE_KEY, -1) : -1;
    if (m_countMinutes < 0) {
        SetFirstTime(TodayUtc());
        SetCountMinutes(0);
        SendMinuteEvents();
    } else {
        const std::string today = DateText(TodayUtc());
        const std::string text = s ? s->GetString(FIRST_TIME_KEY, today) : today;
        int64_t ticks = 0;
        if (!ParseDateText(text, ticks)) {
            // A damaged date would stop the day count for good; today is the
            // safest reading (the install day's events may go out once more).
            // The stored text is quoted short: a damaged save can hold a megabyte there.
            const std::string shown =
                text.size() <= 64 ? text
                                  : text.substr(0, 64) + "... (" + std::to_string(text.size()) + " bytes)";
            host::Log::Warning(std::string(FIRST_TIME_KEY) + " holds \"" + shown +
                               "\", which is not a date; the play-time tracker counts from today");
            ticks = TodayUtc();
        }
        m_firstTime = host::DayNumber(ticks) * host::TicksPerDay;
    }
    // Counted afresh at every start: a clock moved forward and back again
    // must not leave a day count behind that no longer holds.
    UpdateCountDay();
}

// Whole days since the first day, never negative (a clock set back before
// it) and within the stored counter's range.
void PXSDKTime::UpdateCountDay() {
    const int64_t days = (TodayUtc() - m_firstTime) / host::TicksPerDay;
    SetCountDayKey(static_cast<int32_t>(std::clamp<int64_t>(days, 0, INT32_MAX)));
}

void PXSDKTime::Update() {
    countTime += host::Time::DeltaTime();
    if (countTime < MINUTES) return;
    countTime = 0;
    // Counters stored at their limit stay there rather than overflow.
    if (m_countMinutes < INT32_MAX) SetCountMinutes(m_countMinutes + 1);
    if (m_countMinutes % TEN_MINUTE_CUTDOWN == 0) {
        SetCount10Minutes(m_count10Minutes < INT32_MAX ? m_count10Minutes + 1 : m_count10Minutes);
        SDKBundle::TrackSingularCustomEvent(TenMinutesEvent, std::nullopt);
    }
    if (m_countMinutes < TIME_LIMIT) {
        SendMinuteEvents();
        if (m_countDayKey <= 0) UpdateCountDay();
    }
}

void PXSDKTime::SendMinuteEvents() {
    const std::string count = std::to_string(m_countMinutes);
    SDKBundle::TrackCustomEvent(ThousandMinutesEvent, EventParts{count});
    if (m_countDayKey <= 0 && m_countMinutes <= MAX_TIME)
        SDKBundle::TrackCustomEvent(MinutesEvent, EventParts{count});
}
