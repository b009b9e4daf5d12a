// SoundComponent: the module and the sound table.
#include "framework/components/services/SoundComponent.h"

#include <filesystem>

#include "framework/components/DataTableComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/RegisterComponent.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

// Plays sounds through the sound manager, either by clip or by a name looked up in the sound
// table. The lookup turns the row's asset into a clip name and then takes the same path as a
// direct PlaySound call.
GAMEFRAME_REGISTER_COMPONENT(SoundComponent, "GameFrame.SoundComponent", GameFrameComponent);

void SoundComponent::Awake() {
    GameFrameComponent::Awake();
    m_SoundManager.Get();
}

int32_t SoundComponent::PlaySoundByName(const std::string& soundName, const std::string& soundGroupName,
                                        int32_t priority, bool loop, float volumeInSoundGroup) {
    DataTableComponent* tables = GameEntry::GetComponent<DataTableComponent>();
    IDataTable<SoundConfigInfo>* table = tables ? tables->GetDataTable<SoundConfigInfo>() : nullptr;
    const SoundConfigInfo* row =
        table ? table->GetDataRow([&](const SoundConfigInfo& r) { return r.SoundName == soundName; })
              : nullptr;
    // A missing table component, a missing table and a missing row all arrive here as null, so
    // they log the same message.
    if (!row) {
        Log::Error("soundName:{0} is not find in SoundConfigInfo", soundName);
        return 0;
    }
    // "Sounds/click.wav" and "click" name the same clip.
    const std::string clip = std::filesystem::path(row->SoundAsset).stem().string();
    // The stem drops the folder and the last extension only: "a.b.wav" becomes "a.b", but a bare
    // "a.b" becomes "a".
    return PlaySound(clip, soundGroupName, priority, loop, volumeInSoundGroup);
}

}  // namespace GameFrame
