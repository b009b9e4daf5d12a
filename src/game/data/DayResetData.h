// DayResetData: a saved use counter that starts again every calendar day.
//
// Three saved values under keys made from a prefix: prefix + "Count" (uses
// recorded today), prefix + "LastTime" (local ticks of the last reset or
// use) and prefix + "LastRecrdTime " (local ticks of the last use; the key
// ends with a blank). The day is checked once, when the record is created:
// a game left running past midnight keeps counting against the previous day
// until the next start.
//
// Pooled; whoever keeps it (a data node) releases it, which releases the
// saved values (the stored entries stay). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/components/BindableSave.h"
#include "framework/core/Variable.h"

class DayResetData final : public GameFrame::Variable {
public:
    std::string m_saveKey;
    int32_t MaxCount = 0;
    GameFrame::BindableIntSave* CurrentCount = nullptr;
    GameFrame::BindableLongSave* LastTime = nullptr;
    GameFrame::BindableLongSave* LastRecrdTime = nullptr;

    static DayResetData* Create(std::string_view saveKey, int32_t maxCount);

    int32_t LeftCount() const { return MaxCount - GetValue(); }
    bool CanUse() const { return GetValue() < MaxCount; }
    // Starts the count again when the last reset or use was on another calendar day.
    void CheckData();
    void AddUseCount();
    int32_t GetValue() const { return CurrentCount ? CurrentCount->Value() : 0; }
    void SetValue(int32_t) {}
    // "{count}/{MaxCount}"
    std::string ToString() const override;
    void Clear() override;
};
