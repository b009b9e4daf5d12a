// TimeKeepData: a pooled countdown on the scaled game clock.
//
// Entities and screens use it for work cycles, throws and delays. It reads
// the game clock (seconds since the engine started, scaled by the time
// scale), so it stops with the game and is never saved. A countdown that has
// run out turns to End when it is next asked. Taken from and returned to the
// reference pool by its owner. Main thread only.
#pragma once

#include <cstdint>

#include "framework/core/Enum.h"
#include "framework/core/ReferencePool.h"

enum class TimeType : int32_t { Init = 0, OnClock = 1, End = 2 };
GAMEFRAME_ENUM_NAMES(TimeType, Init, OnClock, End)

class TimeKeepData final : public GameFrame::IReference {
public:
    float StartTime = 0.0f;
    float AllTime = 0.0f;
    TimeType Type = TimeType::Init;

    // A countdown of allTime seconds, running from now when isStart.
    static TimeKeepData* Create(float allTime, bool isStart);
    void StartClock();
    // Seconds left; 0 once ended.
    float LeftTime();
    // 0 before the start, the part elapsed while running (at most 1), 1 once ended.
    float Progress();

    // Create overwrites every field.
    void Clear() override {}

private:
    float Elapsed() const;
};
