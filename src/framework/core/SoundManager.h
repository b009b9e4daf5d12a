// SoundManager: the framework's sound groups over the host's sound system.
//
// Groups are defined here (name, replacement rule, mute, volume, agent
// count) and made in the engine's sound system when it is there, also when
// it arrives later; without one every call answers neutrally (no sound, id
// 0) after a single warning. Sounds are played by clip name ("click" is
// Sounds/click.wav) in a group. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/GameFrameModule.h"

namespace host {
class SoundSystem;
}

namespace GameFrame {

class ISoundManager {
public:
    virtual ~ISoundManager() = default;
    virtual int32_t SoundGroupCount() const = 0;
    virtual bool HasSoundGroup(std::string_view soundGroupName) const = 0;
    // False (logged) for a name in use or fewer than one agent.
    virtual bool AddSoundGroup(const std::string& soundGroupName,
                               bool soundGroupAvoidBeingReplacedBySamePriority, bool soundGroupMute,
                               float soundGroupVolume, int32_t soundAgentHelperCount) = 0;
    virtual int32_t SoundAgentCount(std::string_view soundGroupName) const = 0;
    // The sound's id; 0 when nothing plays.
    virtual int32_t PlaySound(const std::string& soundAssetName, const std::string& soundGroupName,
                              int32_t priority, bool loop, float volumeInSoundGroup) = 0;
    virtual bool StopSound(int32_t serialId) = 0;
    virtual void StopAllLoadedSounds() = 0;
    virtual bool IsPlaying(int32_t serialId) const = 0;
    virtual void SetSoundGroupMute(const std::string& soundGroupName, bool mute) = 0;
    virtual bool GetSoundGroupMute(const std::string& soundGroupName) const = 0;
    virtual void SetSoundGroupVolume(const std::string& soundGroupName, float volume) = 0;
    virtual float GetSoundGroupVolume(const std::string& soundGroupName) const = 0;
};

class SoundManager final : public GameFrameModule, public ISoundManager {
public:
    void Update(float elapseSeconds, float realElapseSeconds) override {}
    void Shutdown() override { m_Groups.clear(); }

    int32_t SoundGroupCount() const override { return static_cast<int32_t>(m_Groups.size()); }
    bool HasSoundGroup(std::string_view soundGroupName) const override {
        return Find(soundGroupName) != nullptr;
    }
    bool AddSoundGroup(const std::string& soundGroupName, bool soundGroupAvoidBeingReplacedBySamePriority,
                       bool soundGroupMute, float soundGroupVolume, int32_t soundAgentHelperCount) override;
    int32_t SoundAgentCount(std::string_view soundGroupName) const override;
    int32_t PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int32_t priority,
                      bool loop, float volumeInSoundGroup) override;
    bool StopSound(int32_t serialId) override;
    void StopAllLoadedSounds() override;
    bool IsPlaying(int32_t serialId) const override;
    void SetSoundGroupMute(const std::string& soundGroupName, bool mute) override;
    bool GetSoundGroupMute(const std::string& soundGroupName) const override;
    void SetSoundGroupVolume(const std::string& soundGroupName, float volume) override;
    float GetSoundGroupVolume(const std::string& soundGroupName) const override;

private:
    struct Group {
        std::string name;
        bool avoidSamePriority;
        bool mute;
        float volume;
        int32_t agents;
    };
    const Group* Find(std::string_view name) const;
    Group* Find(std::string_view name);
    // The host's system with every group made in it; nullptr (warned once) without one.
    host::SoundSystem* System() const;

    std::vector<Group> m_Groups;
    mutable bool m_Warned = false;
};

}  // namespace GameFrame
