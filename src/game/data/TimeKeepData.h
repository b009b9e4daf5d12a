// TimeKeepData: a pooled countdown on the scaled game clock.
//
// Entities and screens use it for work cycles, throws and delays. It reads
// the game clock (seconds since the engine started, scaled by the time
// scale), so it stops with the game and is never saved. A countdown that has
// run out turns to End when it is next asked. Taken from and returned to the
// reference pool by its owner. Main thread only.
//
// StartTime is the start as a 32-bit value, for whoever reads it; the count
// itself runs on the 64-bit clock, so after hours of play a countdown still
// ends in the frame whose clock reaches its end (a 32-bit clock at 7,200 s
// moves in steps of half a millisecond, and its rounding would end a 0.3 s
// count a whole coarse frame late).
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
    // How long ago a started countdown ran out (0 while it runs or has not
    // begun): a coarse frame may pass several ends of a repeated countdown,
    // and its owner catches up with them.
    double OverTime() const;
    // A started countdown that began `seconds` earlier than now.
    void StartedEarlier(double seconds);

    // Create overwrites every field.
    void Clear() override {}

    // How far a clock may fall short of an end and still have reached it:
    // frame times summed in 64 bits drift by far less than this.
    static constexpr double EndTolerance = 1e-6;

private:
    double Elapsed() const;
    double m_start = 0.0;
};
