// DataWorld: loading the current world and moving to the next.
#include "game/data/compound/DataWorld.h"

#include "framework/core/GameFrameLog.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"
#include "game/data/DataLinks.h"
#include "game/data/WorldHooks.h"
#include "game/data/compound/ConstClassValue.h"

namespace Compound {

using GameFrame::Log;
using GameFrame::Text::Format;

GAMEFRAME_REGISTER_TYPE(DataWorld, "Compound.DataWorld", GameFrame::Data);

DataWorld::~DataWorld() {
    if (CurrentWorldID) GameFrame::ReferencePool::Release(CurrentWorldID);
}

void DataWorld::Init() {
    Log::Info("Init Compound DataWorld");
    Lauch::SetWorld(this);
}

void DataWorld::Shutdown() {
    if (Lauch::World() == this) Lauch::SetWorld(nullptr);
}

void DataWorld::Load() {
    Log::Info("Load Compound DataWorld");
    if (!CurrentWorldID) CurrentWorldID = GameFrame::BindableIntSave::Create(CurrentWorldKey, 1);
    if (CurrentWorldID->Value() < 1) {
        // A world id below 1 would price everything at 0 or less.
        Log::Error("Saved value '{0}' is {1}, which is not a world id; starting again from world 1.",
                   CurrentWorldKey, CurrentWorldID->Value());
        CurrentWorldID->SetValue(1);
    }
    WorldInfo = Compound::WorldInfo::Create(CurrentWorldID->Value());
}

double DataWorld::GetProduceSpeedSec() const {
    return WorldInfo ? WorldInfo->GetCurrentProduceSpeedSec() : 0.0;
}

void DataWorld::SetNextWorld() {
    const int32_t oldID = CurrentWorldID->Value();
    CurrentWorldID->SetValue(oldID + 1);
    // The old world's records go back to the pool with their nodes; its gold
    // wallet hangs under the root, not under the world node, so it goes too.
    const std::string oldGold =
        GoodInfo::KeyOf(Format(ConstClassValue::CompoundGoldStr, oldID), GoodType::Gold);
    WorldInfo = nullptr;
    DataLinks::Nodes().RemoveNode(Format("World{0}", oldID));
    DataLinks::Nodes().RemoveNode(oldGold);
    WorldInfo = Compound::WorldInfo::Create(CurrentWorldID->Value());
    if (WorldHooks::TrackCustomEvent)
        WorldHooks::TrackCustomEvent("FactoryUnlock", Format("{0:D4}", CurrentWorldID->Value() - 1));
    if (WorldHooks::LevelTotalEvent) WorldHooks::LevelTotalEvent();
}

}  // namespace Compound
