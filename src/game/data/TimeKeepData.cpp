// TimeKeepData: elapsed game time against the duration.
#include "game/data/TimeKeepData.h"

#include <algorithm>

#include "host/core/Time.h"

TimeKeepData* TimeKeepData::Create(float allTime, bool isStart) {
    TimeKeepData* t = GameFrame::ReferencePool::Acquire<TimeKeepData>();
    t->StartTime = isStart ? static_cast<float>(host::Time::GameTime()) : 0.0f;
    t->AllTime = allTime;
    t->Type = isStart ? TimeType::OnClock : TimeType::Init;
    return t;
}

void TimeKeepData::StartClock() {
    StartTime = static_cast<float>(host::Time::GameTime());
    Type = TimeType::OnClock;
}

float TimeKeepData::Elapsed() const {
    return static_cast<float>(host::Time::GameTime() - StartTime);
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
