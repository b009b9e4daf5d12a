// TimeKeepData: elapsed game time against the duration.
#include "game/data/TimeKeepData.h"

#include <algorithm>

#include "host/core/Time.h"

namespace {
// Counts down a span of seconds against the game clock without any per-frame update: only the
// start moment is stored, and each query subtracts it from the clock's current value. Type moves
// from Init through OnClock to End, and the last move is made by LeftTime or Progress, whichever
// is asked first after the time is up.
double GameClock() {
    return host::Time::GameTime();
}
}  // namespace

TimeKeepData* TimeKeepData::Create(float allTime, bool isStart) {
    TimeKeepData* t = GameFrame::ReferencePool::Acquire<TimeKeepData>();
    t->m_start = isStart ? GameClock() : 0.0;
    t->StartTime = static_cast<float>(t->m_start);
    t->AllTime = allTime;
    t->Type = isStart ? TimeType::OnClock : TimeType::Init;
    return t;
}

void TimeKeepData::StartClock() {
    m_start = GameClock();
    StartTime = static_cast<float>(m_start);
    Type = TimeType::OnClock;
}

double TimeKeepData::Elapsed() const {
    return GameClock() - m_start;
}

float TimeKeepData::LeftTime() {
    switch (Type) {
        case TimeType::Init:
            return AllTime;
        case TimeType::OnClock: {
            const double elapsed = Elapsed();
            // With AllTime 0.3 the count ends from about 0.299999 s elapsed, so a tiny summing
            // error cannot cost a whole extra frame.
            if (elapsed < AllTime - EndTolerance) return static_cast<float>(AllTime - elapsed);
            Type = TimeType::End;
            return 0.0f;
        }
        case TimeType::End:
            return 0.0f;
    }
    return 0.0f;
}

float TimeKeepData::Progress() {
    switch (Type) {
        case TimeType::Init:
            return 0.0f;
        case TimeType::OnClock: {
            const double elapsed = Elapsed();
            if (elapsed >= AllTime - EndTolerance) {
                Type = TimeType::End;
                return 1.0f;
            }
            // A zero AllTime has already ended in the test above, so it never reaches this
            // division.
            return std::min(1.0f, static_cast<float>(elapsed / AllTime));
        }
        case TimeType::End:
            return 1.0f;
    }
    return 0.0f;
}

double TimeKeepData::OverTime() const {
    if (Type == TimeType::Init) return 0.0;
    // Works from the clock, not from Type, so it is right even before LeftTime or Progress has
    // noticed the end: AllTime 2 with 5 s elapsed gives 3.
    return std::max(0.0, Elapsed() - static_cast<double>(AllTime));
}

void TimeKeepData::StartedEarlier(double seconds) {
    if (Type == TimeType::Init) return;
    m_start -= seconds;
    StartTime = static_cast<float>(m_start);
}
