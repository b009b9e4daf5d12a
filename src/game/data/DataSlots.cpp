// DataSlots: fills the entry object's data-module slots when the preload asks.
//
// The framework's entry object does not know the game's modules; it calls
// this hook from Lauch::InitData, just before the modules load. A module the
// scene did not list leaves its slot empty.
#include "game/Lauch.h"
#include "game/data/DataBuff.h"
#include "game/data/DataLinks.h"
#include "game/data/DataOffLine.h"
#include "game/data/compound/DataWorld.h"

namespace {

void FillDataSlots() {
    Lauch::SetBuff(DataLinks::Find<DataBuff>());
    Lauch::SetOffLine(DataLinks::Find<DataOffLine>());
    Lauch::SetWorld(DataLinks::Find<Compound::DataWorld>());
}

[[maybe_unused]] const bool s_hookInstalled = (Lauch::SetInitDataHook(&FillDataSlots), true);

}  // namespace
