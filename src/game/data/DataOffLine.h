// DataOffLine: when the player was last in the game, and what the time away pays.
//
// While the game runs the last-seen moment (local clock ticks, plain key
// "OfflineTime", also kept at the root node "OfflineTime") is rewritten every
// frame, so at the next start OfflineSec is the time since the game last
// ran, however it ended. OfflineSec is taken once, in Load, before the first
// refresh; a clock set back gives a negative value (and no offer).
// The offer for the time away is the world's earning rate times the seconds
// away, at most MaxOfflineTime of them; it is offered only after more than
// a minute away and while the world earns anything.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/components/BindableSave.h"
#include "framework/core/DataManager.h"

class DataOffLine final : public GameFrame::Data {
public:
    static constexpr std::string_view OfflineTimeKey = "OfflineTime";
    // Seconds away below which nothing is offered (exactly this many offer nothing).
    static constexpr int64_t MinOfferSeconds = 60;

    int64_t OfflineSec = 0;
    bool isStartRefreshLoginTime = false;

    void Init() override;
    void Load() override;
    void Shutdown() override {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Whole seconds since the saved last-seen moment (0 when none was saved).
    int64_t GetOfflineSec() const;
    void RefreshLastLoginTime();
    // Replaces the test that says whether the last-seen moment is refreshed now.
    void AddStartAction(std::function<bool()> isStartTime) { m_IsStartTime = std::move(isStartTime); }

    // Whether the time away earns an offer at produceSpeedSec gold per second.
    bool HasOfflineEarnings(double produceSpeedSec) const;
    // produceSpeedSec x min(OfflineSec, MaxOfflineTime); never below 0.
    double GetOfflineEarnings(double produceSpeedSec) const;

private:
    std::function<bool()> m_IsStartTime = [] { return false; };
    GameFrame::BindableLongSave* m_OfflineTime = nullptr;
};
