// DataBuff: the timed boosts and when each one ends.
//
// Each buff saves its finishing moment as local clock ticks (100 ns since
// the start of year 1; 0 = never ran) at the node "Buff_{name}" ->
// "FinishTime", so a buff runs on while the game is closed and ends at the
// same moment either way. Nothing ticks here: every question compares with
// the clock. Time added to a running buff stacks onto its end; time added
// to an ended one starts now. Moving the device clock lengthens or shortens
// running buffs; no correction is made.
//
// Callers name buffs by BuffType's member names ("Boost", "Speed",
// "Capacity", "Auto"). Ownership: the nodes own the saved moments.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/components/BindableSave.h"
#include "framework/core/DataManager.h"
#include "framework/core/Enum.h"

enum class BuffType : int32_t { Boost = 0, Speed = 1, Capacity = 2, Auto = 3 };
GAMEFRAME_ENUM_NAMES(BuffType, Boost, Speed, Capacity, Auto)

class DataBuff final : public GameFrame::Data {
public:
    static constexpr std::string_view BuffStr = "Buff_{0}";
    static constexpr std::string_view BuffEndTimeStr = "FinishTime";
    using RatioBuffValue = std::function<float()>;

    std::vector<std::string> m_BuffList;
    std::unordered_map<std::string, RatioBuffValue> m_BuffRatioDict;

    void Init() override;
    void Load() override;
    void Shutdown() override;

    void LoadBuff();
    void AddBuffInfo(std::string_view buffName, RatioBuffValue ratioBuffValue);

    // True while the local clock is before the buff's finishing moment.
    bool CheckActive(std::string_view buffName) const;
    // The saved finishing moment in ticks; 0 for a buff that never ran or is unknown.
    int64_t GetEndTime(std::string_view buffName) const;
    // Extends the buff by addTime seconds (from now when it has ended).
    void AddBuffTime(std::string_view buffName, float addTime);
    float GetBuffRatio(std::string_view buffName) const;
    float GetAllBoostRatio() const;
    float GetAllSpeedRatio() const;
    float GetBuffRatioValue(std::string_view buffName) const;

private:
    GameFrame::BindableLongSave* EndTime(std::string_view buffName) const;
    // Finishing moments by buff name (held by the nodes).
    std::unordered_map<std::string, GameFrame::BindableLongSave*> m_EndTimes;
};
