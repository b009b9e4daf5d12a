// DataLinks: lookups through the core module list.
#include "game/data/DataLinks.h"

#include "framework/components/BaseComponent.h"
#include "framework/components/BindableSave.h"
#include "framework/components/GameEntry.h"
#include "framework/core/EventManager.h"
#include "game/data/Tuning.h"

const Lauch& Tuning() {
    if (const Lauch* app = Lauch::App()) return *app;
    // Never destroyed: worlds may be torn down during static destruction.
    static const Lauch* const s_defaults = new Lauch();
    return *s_defaults;
}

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
