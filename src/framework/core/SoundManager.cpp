// SoundManager: group definitions and the calls into the host's sound system.
#include "framework/core/SoundManager.h"

#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "host/audio/SoundSystem.h"

namespace GameFrame {

// Keeps the list of sound groups and passes playing, stopping and playback queries on to the
// host's sound system. Mute, volume and agent counts are read back from the list, so they can be
// asked without a host. Calls that need the host fetch it through System(), which first creates
// the listed groups the host lacks. A group can therefore be added before the host system exists
// and still be there for the first sound.
GAMEFRAME_REGISTER_INTERFACE(ISoundManager, "GameFrame.ISoundManager");
GAMEFRAME_REGISTER_TYPE(SoundManager, "GameFrame.SoundManager", GameFrameModule, ISoundManager);

// The match is case-sensitive. The result points into m_Groups, so it must not be kept across
// AddSoundGroup or Shutdown, which can move or destroy the entries.
const SoundManager::Group* SoundManager::Find(std::string_view name) const {
    for (const Group& g : m_Groups)
        if (g.name == name) return &g;
    return nullptr;
}

SoundManager::Group* SoundManager::Find(std::string_view name) {
    for (Group& g : m_Groups)
        if (g.name == name) return &g;
    return nullptr;
}

host::SoundSystem* SoundManager::System() const {
    host::SoundSystem* system = host::SoundSystem::Current();
    if (!system) {
        if (!m_Warned) Log::Warning("No sound system is installed; sounds are not played.");
        m_Warned = true;
        return nullptr;
    }
    // Repeated on each call, since Current() may return another system than last time. A group the
    // host already has keeps the host's settings.
    for (const Group& g : m_Groups)
        if (!system->HasSoundGroup(g.name))
            system->AddSoundGroup(g.name, g.avoidSamePriority, g.mute, g.volume, g.agents);
    return system;
}

bool SoundManager::AddSoundGroup(const std::string& soundGroupName,
                                 bool soundGroupAvoidBeingReplacedBySamePriority, bool soundGroupMute,
                                 float soundGroupVolume, int32_t soundAgentHelperCount) {
    if (soundGroupName.empty() || HasSoundGroup(soundGroupName) || soundAgentHelperCount < 1) {
        Log::Error("Sound group '{0}' can not be added (a name in use, or fewer than one agent).",
                   soundGroupName);
        return false;
    }
    m_Groups.push_back({soundGroupName, soundGroupAvoidBeingReplacedBySamePriority, soundGroupMute,
                        soundGroupVolume, soundAgentHelperCount});
    // Called for its side effect of creating the group in the host at once. Without a host the
    // group stays listed and the result is still true.
    System();
    return true;
}

int32_t SoundManager::SoundAgentCount(std::string_view soundGroupName) const {
    const Group* g = Find(soundGroupName);
    return g ? g->agents : 0;
}

int32_t SoundManager::PlaySound(const std::string& soundAssetName, const std::string& soundGroupName,
                                int32_t priority, bool loop, float volumeInSoundGroup) {
    if (!HasSoundGroup(soundGroupName)) {
        Log::Warning("Sound group '{0}' is not exist.", soundGroupName);
        return 0;
    }
    host::SoundSystem* system = System();
    if (!system) return 0;
    host::PlaySoundParams params;
    params.priority = priority;
    params.loop = loop;
    params.volumeInSoundGroup = volumeInSoundGroup;
    return system->PlaySound(soundGroupName, soundAssetName, params);
}

bool SoundManager::StopSound(int32_t serialId) {
    host::SoundSystem* system = System();
    return system && system->StopSound(serialId);
}

void SoundManager::StopAllLoadedSounds() {
    if (host::SoundSystem* system = System()) system->StopAllSounds();
}

bool SoundManager::IsPlaying(int32_t serialId) const {
    host::SoundSystem* system = System();
    return system && system->IsPlaying(serialId);
}

void SoundManager::SetSoundGroupMute(const std::string& soundGroupName, bool mute) {
    Group* g = Find(soundGroupName);
    if (!g) return;
    // Stored before System() runs, so a group created there starts with the new value; the call
    // after it updates a group the host already had.
    g->mute = mute;
    if (host::SoundSystem* system = System()) system->SetSoundGroupMute(soundGroupName, mute);
}

bool SoundManager::GetSoundGroupMute(const std::string& soundGroupName) const {
    const Group* g = Find(soundGroupName);
    return g && g->mute;
}

void SoundManager::SetSoundGroupVolume(const std::string& soundGroupName, float volume) {
    Group* g = Find(soundGroupName);
    if (!g) return;
    // Same order as for mute. The volume is stored and passed on as given, without a range check.
    g->volume = volume;
    if (host::SoundSystem* system = System()) system->SetSoundGroupVolume(soundGroupName, volume);
}

float SoundManager::GetSoundGroupVolume(const std::string& soundGroupName) const {
    const Group* g = Find(soundGroupName);
    return g ? g->volume : 0.0f;
}

}  // namespace GameFrame
