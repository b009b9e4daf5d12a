// DebuggerHelper: the cheat entries and the input-script path to them.
#include "app/devtools/DebuggerHelper.h"

#include "app/procedures/Procedures.h"
#include "framework/components/EventComponent.h"
#include "framework/components/procedure/ProcedureEvents.h"
#include "framework/core/DebuggerManager.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"
#include "game/data/DataBuff.h"
#include "game/data/Tuning.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/FlyGold.h"
#include "game/data/compound/WorldInfo.h"
#include "host/input/script/InputScript.h"

// Fills the developer panel's list of labelled actions and lets input scripts trigger the same
// entries by label. InitDebugInfo builds the list, and each action looks up its data module only
// when it runs, so the list may be built before the game data exists. Run goes through the
// debugger manager to the helper registered there and picks the entry from that helper's list.
// InstallDebugCommands has to be called before a script can reach Run.
GAMEFRAME_REGISTER_TYPE(DebuggerHelper, "DebuggerHelper", GameFrame::DefaultDebuggerHelper);

namespace {

Compound::WorldInfo* CurrentWorld() {
    Compound::DataWorld* world = Lauch::World();
    return world ? world->WorldInfo : nullptr;
}

void AddFlyGold(RewardType kind) {
    if (DataFlyGold* fly = Lauch::FlyGold()) fly->GM_AddFlyGold(kind);
}

}  // namespace

void DebuggerHelper::InitDebugInfo() {
    // Starting from an empty list keeps a repeated call from doubling the entries.
    m_debugInfos.clear();
    m_debugInfos.push_back({"增加金币", [] {
                                // Both the world and its gold record may be missing. At 5 gold per
                                // second the entry adds 5 * 3600 = 18000.
                                if (Compound::WorldInfo* world = CurrentWorld(); world && world->GoldData)
                                    world->GoldData->AddCount(world->GetCurrentProduceSpeedSec() * 3600.0);
                            }});
    m_debugInfos.push_back({"飞行金币", [] { AddFlyGold(RewardType::TimeGold); }});
    m_debugInfos.push_back({"收益飞行", [] { AddFlyGold(RewardType::BoostBuff); }});
    m_debugInfos.push_back({"加速飞行", [] { AddFlyGold(RewardType::SpeedBuff); }});
    m_debugInfos.push_back({"物品飞行", [] { AddFlyGold(RewardType::CompoundAdd); }});
    m_debugInfos.push_back({"容量飞行", [] { AddFlyGold(RewardType::CapacityBuff); }});
    m_debugInfos.push_back({"自动飞行", [] { AddFlyGold(RewardType::AutoBuff); }});
    m_debugInfos.push_back({"自动buff", [] {
                                // The buff is addressed by its enum name as text, so renaming
                                // BuffType::Auto changes the key used here.
                                if (DataBuff* buff = Lauch::Buff())
                                    buff->AddBuffTime(GameFrame::EnumName(BuffType::Auto), 99999.0f);
                            }});
    m_debugInfos.push_back({"建筑升级完成", [] {
                                if (Compound::WorldInfo* world = CurrentWorld()) world->GM_CompleteBuild();
                            }});
    m_debugInfos.push_back(
        {"解锁下个世界", [] {
             if (GameFrame::EventComponent* events = Lauch::Event())
                 events->FireNow(nullptr, GameFrame::ChangeProcedureEventArg::Create<ProcedureTransition>());
         }});
    // The labels carry the level, "3级人物" for level 3, and the lambda copies level because the loop
    // variable is gone when the action runs. The upper bound is read once, when the list is built.
    for (int32_t level = 1; level <= Tuning().ItemMaxLevel; ++level)
        m_debugInfos.push_back({GameFrame::Text::Format("{0}级人物", level), [level] {
                                    if (Compound::WorldInfo* world = CurrentWorld()) world->GM_AddBall(level);
                                }});
}

bool DebuggerHelper::Run(std::string_view label) {
    GameFrame::IDebuggerManager* manager =
        GameFrame::GameFrameEntry::GetModule<GameFrame::IDebuggerManager>();
    GameFrame::DefaultDebuggerHelper* helper = manager ? manager->DebuggerHelper() : nullptr;
    if (!helper) return false;
    for (const GameFrame::DebugInfo& info : helper->GetDebugInfoList()) {
        // Labels are compared exactly and the first match ends the search, so a later entry with
        // the same label cannot be reached from a script.
        if (info.name != label) continue;
        if (info.action) info.action();
        // True means that the entry was found; its action may still have done nothing, for
        // instance when no world is loaded.
        return true;
    }
    return false;
}

void InstallDebugCommands(host::Engine&) {
    host::InputScriptPlayer::SetDebugHandler(&DebuggerHelper::Run);
}
