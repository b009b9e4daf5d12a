// DataOffLine: the last-seen moment and the offline offer.
#include "game/data/DataOffLine.h"

#include <algorithm>

#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "game/data/DataLinks.h"
#include "game/data/NodeValues.h"
#include "game/data/Tuning.h"
#include "host/core/Clock.h"

GAMEFRAME_REGISTER_TYPE(DataOffLine, "DataOffLine", GameFrame::Data);

void DataOffLine::Init() {
    GameFrame::Log::Info("Init DataOffLine");
    isStartRefreshLoginTime = false;
}

void DataOffLine::Load() {
    GameFrame::Log::Info("Load DataOffLine");
    SetIsLoaded(true);
    m_OfflineTime = GameFrame::BindableLongSave::Create(OfflineTimeKey, 0);
    SavedNodeValue<GameFrame::BindableLongSave>::Keep(m_OfflineTime,
                                                      DataLinks::Nodes().GetOrAddNode(OfflineTimeKey));
    OfflineSec = GetOfflineSec();
    isStartRefreshLoginTime = true;
    m_IsStartTime = [] { return true; };
}

int64_t DataOffLine::GetOfflineSec() const {
    const int64_t saved = m_OfflineTime ? m_OfflineTime->Value() : 0;
    if (saved == 0) return 0;
    // A stored moment outside the calendar (a damaged save) is no time away;
    // inside it the difference cannot overflow.
    if (saved < 0 || saved > host::kMaxTicks) return 0;
    // Integer division truncates toward zero, for times away and clocks set back alike.
    return (host::Clock::LocalNowTicks() - saved) / host::TicksPerSecond;
}

void DataOffLine::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (isStartRefreshLoginTime && m_IsStartTime && m_IsStartTime()) RefreshLastLoginTime();
}

void DataOffLine::RefreshLastLoginTime() {
    if (m_OfflineTime) m_OfflineTime->SetValue(host::Clock::LocalNowTicks());
}

bool DataOffLine::HasOfflineEarnings(double produceSpeedSec) const {
    return OfflineSec > MinOfferSeconds && produceSpeedSec > 0.0;
}

double DataOffLine::GetOfflineEarnings(double produceSpeedSec) const {
    const double seconds =
        std::min(static_cast<double>(OfflineSec), static_cast<double>(Tuning().MaxOfflineTime));
    return std::max(0.0, produceSpeedSec * seconds);
}
