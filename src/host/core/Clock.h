// Clock: the wall clock, in the tick units saved games use.
//
// A tick is 100 ns; tick 0 is 0001-01-01 00:00:00. Local ticks are the local
// date and time counted that way; UTC ticks the same for UTC. The game reads
// the clock only through Clock::Get(); tests and tools install a FakeClock.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

namespace host {

constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
// The last tick of 9999-12-31, the end of the calendar.
constexpr int64_t kMaxTicks = 3'652'059 * TicksPerDay - 1;

struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;
    bool operator==(const DateTime&) const = default;
};

// Conversions between calendar dates (proleptic Gregorian) and ticks.
int64_t TicksFromDateTime(const DateTime& dt);
DateTime DateTimeFromTicks(int64_t ticks);
// Day number (days since 0001-01-01) of a tick count.
inline int64_t DayNumber(int64_t ticks) {
    return ticks / TicksPerDay;
}
// 0 = Sunday ... 6 = Saturday.
int DayOfWeek(int64_t ticks);

class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t LocalNowTicks() const = 0;
    virtual int64_t UtcNowTicks() const = 0;
};

class SystemClock final : public IClock {
public:
    int64_t LocalNowTicks() const override;
    int64_t UtcNowTicks() const override;
};

// A clock that moves only when told to. Local = UTC + offset.
class FakeClock final : public IClock {
public:
    explicit FakeClock(int64_t utcTicks = TicksFromDateTime({2026, 1, 1, 12, 0, 0}), int64_t offsetTicks = 0)
        : m_utc(utcTicks), m_offset(offsetTicks) {}
    int64_t LocalNowTicks() const override { return m_utc + m_offset; }
    int64_t UtcNowTicks() const override { return m_utc; }
    void SetUtcTicks(int64_t ticks) { m_utc = ticks; }
    void SetLocal(const DateTime& local) { m_utc = TicksFromDateTime(local) - m_offset; }
    void SetOffsetTicks(int64_t offset) { m_offset = offset; }
    void AdvanceSeconds(double seconds) { m_utc += static_cast<int64_t>(seconds * TicksPerSecond); }
    void AdvanceTicks(int64_t ticks) { m_utc += ticks; }

private:
    int64_t m_utc;
    int64_t m_offset;
};

class Clock {
public:
    static IClock& Get();
    // Installs a clock; nullptr restores the system clock.
    static void Set(std::shared_ptr<IClock> clock);
    // Moves the clock the game reads by ticks from now on, as a player who
    // sets the device clock (the input script's "clock" action). The
    // installed clock goes on underneath; a later Set replaces both.
    static void Shift(int64_t ticks);
    // Takes every shift away again (the end of a run).
    static void ClearShift();
    static int64_t LocalNowTicks() { return Get().LocalNowTicks(); }
    static int64_t UtcNowTicks() { return Get().UtcNowTicks(); }
};

// Installs a fake clock for the lifetime of the object (tests).
class ScopedFakeClock {
public:
    explicit ScopedFakeClock(int64_t utcTicks = TicksFromDateTime({2026, 1, 1, 12, 0, 0}))
        : m_clock(std::make_shared<FakeClock>(utcTicks)) {
        Clock::Set(m_clock);
    }
    ~ScopedFakeClock() { Clock::Set(nullptr); }
    FakeClock& operator*() { return *m_clock; }
    FakeClock* operator->() { return m_clock.get(); }

private:
    std::shared_ptr<FakeClock> m_clock;
};

}  // namespace host
