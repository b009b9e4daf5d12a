// DataSlots: fills the entry object's Buff and OffLine slots when the preload asks.
//
// The entry object does not include the data modules (they include it); it
// calls this hook from Lauch::InitData, just before the modules load. A module
// the scene did not list leaves its slot empty. The world, the flying bonus,
// the daily data and the ad counters set their own slots when they initialise.
#include "game/Lauch.h"
#include "game/data/DataBuff.h"
#include "game/data/DataLinks.h"
#include "game/data/DataOffLine.h"

namespace {

void FillDataSlots() {
    Lauch::SetBuff(DataLinks::Find<DataBuff>());
    Lauch::SetOffLine(DataLinks::Find<DataOffLine>());
}

[[maybe_unused]] const bool s_hookInstalled = (Lauch::SetInitDataHook(&FillDataSlots), true);

}  // namespace
