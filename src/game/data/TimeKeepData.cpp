// TimeKeepData: elapsed game time against the duration.
#include "game/data/TimeKeepData.h"

#include <algorithm>

#include "host/core/Time.h"

namespace {
// The scaled game clock as the countdown keeps it, in 32 bits.
float GameClock() {
    return static_cast<float>(host::Time::GameTime());
}
}  // namespace

TimeKeepData* TimeKeepData::Create(float allTime, bool isStart) {
    TimeKeepData* t = GameFrame::ReferencePool::Acquire<TimeKeepData>();
    t->StartTime = isStart ? GameClock() : 0.0f;
    t->AllTime = allTime;
    t->Type = isStart ? TimeType::OnClock : TimeType::Init;
    return t;
}

void TimeKeepData::StartClock() {
    StartTime = GameClock();
    Type = TimeType::OnClock;
}

float TimeKeepData::Elapsed() const {
    // Both ends on the 32-bit clock: rounding is monotonic, so a countdown
    // never reports time before its own start.
    return GameClock() - StartTime;
}

float TimeKeepData::LeftTime() {
    switch (Type) {
        case TimeType::Init:
            return AllTime;
        case TimeType::OnClock: {
            const float elapsed = Elapsed();
            if (elapsed < AllTime) return AllTime - elapsed;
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
            const float elapsed = Elapsed();
            if (elapsed >= AllTime) {
                Type = TimeType::End;
                return 1.0f;
            }
            return std::min(1.0f, elapsed / AllTime);
        }
        case TimeType::End:
            return 1.0f;
    }
    return 0.0f;
}
