// DataLinks: lookups through the core module list.
#include "game/data/DataLinks.h"

#include "framework/components/BaseComponent.h"
#include "framework/components/BindableSave.h"
#include "framework/components/GameEntry.h"
#include "framework/core/EventManager.h"

void DataLinks::Fire(void* sender, GameFrame::GameEventArgs* e) {
    GameFrame::GameFrameEntry::GetModule<GameFrame::IEventManager>()->Fire(sender, e);
}

GameFrame::IDataNodeManager& DataLinks::Nodes() {
    return *GameFrame::GameFrameEntry::GetModule<GameFrame::IDataNodeManager>();
}

GameFrame::IDataManager& DataLinks::DataModules() {
    return *GameFrame::GameFrameEntry::GetModule<GameFrame::IDataManager>();
}

float DataLinks::PlayTime() {
    auto* base = GameFrame::GameEntry::GetComponent<GameFrame::BaseComponent>();
    return base && base->GamePlayTime() ? base->GamePlayTime()->Value() : 0.0f;
}
