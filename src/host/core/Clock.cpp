// Clock: calendar arithmetic and the system clock.
#include "host/core/Clock.h"

#include <algorithm>

#include <time.h>

#include <chrono>
#include <ctime>

namespace host {

namespace {
// Days from 1970-01-01 to y-m-d (Howard Hinnant's civil algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day at its very end; January and
    // February therefore belong to the year before.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are moved down first: -1 gives (-1
    // - 399) / 400 = -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0. March 1 gives 2 / 5 + 0 = 0 and January 1, as month 10,
    // gives 1532 / 5 = 306. For months after February the -3 wraps in unsigned arithmetic and
    // still yields m - 3.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and the last term moves day 0 from 0000-03-01 to 1970-01-01.
    // For that date era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, working back through era, year of era and day of the March-based
// year.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365, so the last day of a leap year does not
    // spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous March-based year, so the calendar year
    // is one higher.
    y = static_cast<int>(yy + (m <= 2));
}

// Days from 0001-01-01 to 1970-01-01.
const int64_t kEpochDays = -DaysFromCivil(1, 1, 1);

// Another clock moved by a fixed number of ticks, kept inside the calendar.
class ShiftedClock final : public IClock {
public:
    ShiftedClock(std::shared_ptr<IClock> base, int64_t shift) : m_base(std::move(base)), m_shift(shift) {}
    int64_t LocalNowTicks() const override { return Moved(m_base->LocalNowTicks()); }
    int64_t UtcNowTicks() const override { return Moved(m_base->UtcNowTicks()); }
    const std::shared_ptr<IClock>& base() const { return m_base; }
    void Add(int64_t ticks) { m_shift = std::clamp<int64_t>(m_shift + ticks, -kMaxTicks, kMaxTicks); }

private:
    // A shift that would lead before the calendar's start gives tick 0, and one past its end gives
    // kMaxTicks.
    int64_t Moved(int64_t ticks) const { return std::clamp<int64_t>(ticks + m_shift, 0, kMaxTicks); }
    std::shared_ptr<IClock> m_base;
    int64_t m_shift;
};

// Created on first use, so it is ready even for code that runs during static initialisation. The
// reference lets Shift, ClearShift and Set replace the clock in place.
std::shared_ptr<IClock>& Current() {
    static std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

int64_t TicksFromDateTime(const DateTime& dt) {
    int64_t days =
        DaysFromCivil(dt.year, static_cast<unsigned>(dt.month), static_cast<unsigned>(dt.day)) + kEpochDays;
    int64_t seconds = days * 86400 + dt.hour * 3600 + dt.minute * 60 + dt.second;
    // One tick is 100 nanoseconds, so a millisecond is 10,000 ticks and 250 ms add 2,500,000.
    return seconds * TicksPerSecond + static_cast<int64_t>(dt.millisecond) * 10'000;
}

DateTime DateTimeFromTicks(int64_t ticks) {
    DateTime dt;
    int64_t days = ticks / TicksPerDay;
    int64_t rest = ticks % TicksPerDay;
    // The day count starts at 0001-01-01, while CivilFromDays expects days since 1970, hence the
    // subtraction.
    CivilFromDays(days - kEpochDays, dt.year, dt.month, dt.day);
    int64_t secs = rest / TicksPerSecond;
    dt.hour = static_cast<int>(secs / 3600);
    dt.minute = static_cast<int>(secs / 60 % 60);
    dt.second = static_cast<int>(secs % 60);
    // Anything finer than a millisecond is dropped: 1,234,567 ticks within the second become 123
    // ms, so converting back does not restore the exact tick.
    dt.millisecond = static_cast<int>(rest % TicksPerSecond / 10'000);
    return dt;
}

int DayOfWeek(int64_t ticks) {
    // 0001-01-01 was a Monday.
    return static_cast<int>((DayNumber(ticks) + 1) % 7);
}

// Seconds and nanoseconds from the system, counted in ticks: a nanosecond
// count since 1970 in 64 bits (the standard clock's) ends in 2262, ticks
// last past the year 9999 that the calendar stops at.
int64_t SystemClock::UtcNowTicks() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return kEpochDays * TicksPerDay + static_cast<int64_t>(now.tv_sec) * TicksPerSecond + now.tv_nsec / 100;
}

int64_t SystemClock::LocalNowTicks() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    const std::time_t seconds = now.tv_sec;
    // Asked anew on each call, so the offset used below follows daylight saving changes; tm_gmtoff
    // is in seconds east of UTC, 7200 for two hours ahead.
    localtime_r(&seconds, &local);
    return kEpochDays * TicksPerDay +
           (static_cast<int64_t>(now.tv_sec) + static_cast<int64_t>(local.tm_gmtoff)) * TicksPerSecond +
           now.tv_nsec / 100;
}

IClock& Clock::Get() {
    // The reference does not keep the clock alive, so it should not be held across Set or
    // ClearShift.
    return *Current();
}

void Clock::Shift(int64_t ticks) {
    ticks = std::clamp<int64_t>(ticks, -kMaxTicks, kMaxTicks);
    // An existing shift is added to instead of wrapped again, so there is one layer at most:
    // shifting by 60 s and then 30 s gives 90 s, and ClearShift removes it all at once.
    if (auto* shifted = dynamic_cast<ShiftedClock*>(Current().get()))
        shifted->Add(ticks);
    else
        Current() = std::make_shared<ShiftedClock>(Current(), ticks);
}

void Clock::ClearShift() {
    // Copying the base pointer keeps that clock alive when the wrapper is released. A clock
    // without a shift is left as it is.
    if (auto* shifted = dynamic_cast<ShiftedClock*>(Current().get())) Current() = shifted->base();
}

void Clock::Set(std::shared_ptr<IClock> clock) {
    // Replaces the whole chain, so a shift in force is lost as well; null brings back the system
    // clock.
    Current() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace host
