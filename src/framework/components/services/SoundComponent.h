// SoundComponent: the scene's handle on the sound groups (SoundManager).
//
// The preload adds the game's two groups: "BGM" (not replaced by sounds of
// the same priority, one agent) and "EFF" (replaceable, ten agents).
// PlaySoundByName finds the clip of a sound table row (SoundConfigInfo,
// by SoundName; the SoundAsset is a clip name or a path under Sounds/).
// Main thread only.
#pragma once

#include <string>

#include "framework/components/GameFrameComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/SoundManager.h"

namespace GameFrame {

class SoundComponent : public GameFrameComponent {
public:
    int32_t SoundGroupCount() { return m_SoundManager->SoundGroupCount(); }
    bool HasSoundGroup(std::string_view soundGroupName) {
        return m_SoundManager->HasSoundGroup(soundGroupName);
    }
    bool AddSoundGroup(const std::string& soundGroupName, bool soundGroupAvoidBeingReplacedBySamePriority,
                       bool soundGroupMute, float soundGroupVolume, int32_t soundAgentHelperCount) {
        return m_SoundManager->AddSoundGroup(soundGroupName, soundGroupAvoidBeingReplacedBySamePriority,
                                             soundGroupMute, soundGroupVolume, soundAgentHelperCount);
    }
    int32_t PlaySound(const std::string& soundAssetName, const std::string& soundGroupName,
                      int32_t priority = 0, bool loop = false, float volumeInSoundGroup = 1.0f) {
        return m_SoundManager->PlaySound(soundAssetName, soundGroupName, priority, loop, volumeInSoundGroup);
    }
    // The clip of the sound table row named soundName; 0 (logged) without one.
    int32_t PlaySoundByName(const std::string& soundName, const std::string& soundGroupName,
                            int32_t priority = 0, bool loop = false, float volumeInSoundGroup = 1.0f);
    bool StopSound(int32_t serialId) { return m_SoundManager->StopSound(serialId); }
    void StopAllLoadedSounds() { m_SoundManager->StopAllLoadedSounds(); }
    bool IsPlaying(int32_t serialId) { return m_SoundManager->IsPlaying(serialId); }
    void SetSoundGroupMute(const std::string& name, bool mute) {
        m_SoundManager->SetSoundGroupMute(name, mute);
    }
    bool GetSoundGroupMute(const std::string& name) { return m_SoundManager->GetSoundGroupMute(name); }
    void SetSoundGroupVolume(const std::string& name, float volume) {
        m_SoundManager->SetSoundGroupVolume(name, volume);
    }
    float GetSoundGroupVolume(const std::string& name) { return m_SoundManager->GetSoundGroupVolume(name); }
    ISoundManager* Manager() { return m_SoundManager.Get(); }

protected:
    void Awake() override;

private:
    ModuleRef<ISoundManager> m_SoundManager;
};

}  // namespace GameFrame
