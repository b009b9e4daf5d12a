// DayResetData: the daily reset on the local calendar.
#include "game/data/DayResetData.h"

#include "framework/core/StringFormat.h"
#include "host/core/Clock.h"

// Counts uses against a limit and clears the count when CheckData finds another local day. Create
// must load the saved values before CheckData, which reads LastTime and may write the count;
// AddUseCount then raises the count and stamps both times, and Clear gives the saved values back
// to the pool.
DayResetData* DayResetData::Create(std::string_view saveKey, int32_t maxCount) {
    auto* data = GameFrame::ReferencePool::Acquire<DayResetData>();
    data->m_saveKey = std::string(saveKey);
    data->MaxCount = maxCount;
    data->CurrentCount = GameFrame::BindableIntSave::Create(data->m_saveKey + "Count", 0);
    data->LastTime = GameFrame::BindableLongSave::Create(data->m_saveKey + "LastTime", 0);
    // The blank at the end is part of the key; trimming it would leave the stored time behind.
    data->LastRecrdTime = GameFrame::BindableLongSave::Create(data->m_saveKey + "LastRecrdTime ", 0);
    data->CheckData();
    return data;
}

void DayResetData::CheckData() {
    const int64_t now = host::Clock::LocalNowTicks();
    // Tick 0 ("never") is the first day of year 1, never today.
    if (host::DayNumber(LastTime->Value()) != host::DayNumber(now)) {
        CurrentCount->SetValue(0);
        // Stamping now as well keeps a second check on the same day from wiping the count.
        LastTime->SetValue(now);
    }
}

void DayResetData::AddUseCount() {
    const int64_t now = host::Clock::LocalNowTicks();
    CurrentCount->SetValue(CurrentCount->Value() + 1);
    LastTime->SetValue(now);
    LastRecrdTime->SetValue(now);
}

std::string DayResetData::ToString() const {
    return GameFrame::Text::Format("{0}/{1}", GetValue(), MaxCount);
}

void DayResetData::Clear() {
    for (GameFrame::IReference* save :
         {static_cast<GameFrame::IReference*>(CurrentCount), static_cast<GameFrame::IReference*>(LastTime),
          static_cast<GameFrame::IReference*>(LastRecrdTime)})
        if (save) GameFrame::ReferencePool::Release(save);
    CurrentCount = nullptr;
    LastTime = nullptr;
    LastRecrdTime = nullptr;
    m_saveKey.clear();
    MaxCount = 0;
}
