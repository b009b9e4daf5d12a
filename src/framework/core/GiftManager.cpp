// GiftManager: registration and the gift record.
#include "framework/core/GiftManager.h"

#include "framework/core/Type.h"

namespace GameFrame {

// Registers the gift types under fixed names, which lets GameFrameEntry resolve IGiftManager to
// "GameFrame.GiftManager" and create it on first request.
GAMEFRAME_REGISTER_TYPE(GiftInfo, "GameFrame.GiftInfo", IReference);
GAMEFRAME_REGISTER_INTERFACE(IGiftHelper, "GameFrame.IGiftHelper");
GAMEFRAME_REGISTER_INTERFACE(IGiftManager, "GameFrame.IGiftManager");
GAMEFRAME_REGISTER_TYPE(GiftManager, "GameFrame.GiftManager", GameFrameModule, IGiftManager);

// Both fields are overwritten, so nothing from the pooled record's earlier use shows.
GiftInfo* GiftInfo::Create(GiftType type, double reward) {
    GiftInfo* g = ReferencePool::Acquire<GiftInfo>();
    g->Type = type;
    g->Reward = reward;
    return g;
}

}  // namespace GameFrame
