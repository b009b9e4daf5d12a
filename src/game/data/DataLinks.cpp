// DataLinks: lookups through the core module list.
#include "game/data/DataLinks.h"

#include "framework/components/BaseComponent.h"
#include "framework/components/BindableSave.h"
#include "framework/components/GameEntry.h"
#include "framework/core/EventManager.h"

void DataLinks::Fire(void* sender, GameFrame::GameEventArgs* e) {
    GameFrame::GameFrameEntry::GetModule<GameFrame::IEventManager>()->Fire(sender, e);
}

// Kept between calls (asked again after each restart of the core).
GameFrame::IDataNodeManager& DataLinks::Nodes() {
    static GameFrame::ModuleRef<GameFrame::IDataNodeManager> nodes;
    return *nodes.Get();
}

GameFrame::IDataManager& DataLinks::DataModules() {
    static GameFrame::ModuleRef<GameFrame::IDataManager> data;
    return *data.Get();
}

float DataLinks::PlayTime() {
    auto* base = GameFrame::GameEntry::GetComponent<GameFrame::BaseComponent>();
    return base && base->GamePlayTime() ? base->GamePlayTime()->Value() : 0.0f;
}
