// SoundSystem: clips by name and sound groups of playback agents.
//
// Clips are the files of the sounds folder (assets/Sounds/), named without
// their extension ("click" is click.wav or click.ogg), loaded on first use
// and kept. A sound group is a named set of agents (mixer channels) with a
// volume and a mute switch; a sound plays on a free agent of its group, or
// replaces the agent with the lowest priority below its own (or equal to
// its own, unless the group avoids being replaced by the same priority).
// Sounds play once or loop until stopped. An agent's volume is the group
// volume times the sound's own volume, 0 while the group is muted.
//
// A missing audio device is not an error: the system logs one warning and
// plays silently, with every call still answering.
//
// The device may open in the background (AudioOpen::InBackground), so a slow
// audio server does not hold the first frame back: the backend's Open runs
// on a worker thread and nothing else touches the backend until it is done
// (SDL_mixer is not to be called from two threads). Until then the system
// answers without it: a looping sound (music) takes its agent and starts
// once the device is open; a one-shot sound is not played (it would come
// late; logged at debug level); clips are not loaded; groups, volumes and the
// pause wait to be applied. The first Update after the open finished applies
// them.
//
// Ownership: an engine service (InstallSoundSystem); the engine's input
// phase frees agents whose sounds ended, and pausing the app pauses sound.
// Threading: main thread only (the background open keeps to its worker).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "host/audio/AudioBackend.h"

namespace host {

class Engine;

struct PlaySoundParams {
    int priority = 0;
    bool loop = false;
    float volumeInSoundGroup = 1.0f;  // 0..1
};

using SoundId = int32_t;  // 0 is "none"

enum class AudioOpen { Now, InBackground };

class SoundSystem {
public:
    SoundSystem(std::unique_ptr<AudioBackend> backend, std::string soundsDir,
                AudioOpen open = AudioOpen::Now);
    ~SoundSystem();

    static SoundSystem* Current();

    // False when playing silently for want of a device (and while it opens).
    bool hasDevice() const { return m_hasDevice; }
    // Whether a background open is still under way (finished ones are taken up by Update).
    bool opening() const { return m_opening; }
    // Waits for a background open and takes it up.
    void WaitUntilOpen();
    const std::string& soundsDir() const { return m_soundsDir; }

    // Loads a clip now; false (logged) when the file is missing or unreadable.
    bool LoadClip(const std::string& name);
    bool HasClip(const std::string& name) const;
    // Every clip name in the sounds folder.
    std::vector<std::string> AvailableClips() const;

    // False (logged) when the name is taken or the agent count is below 1.
    bool AddSoundGroup(const std::string& name, bool avoidBeingReplacedBySamePriority, bool mute,
                       float volume, int agentCount);
    bool HasSoundGroup(const std::string& name) const;
    int SoundGroupAgentCount(const std::string& name) const;
    void SetSoundGroupVolume(const std::string& name, float volume);
    float SoundGroupVolume(const std::string& name) const;
    void SetSoundGroupMute(const std::string& name, bool mute);
    bool SoundGroupMute(const std::string& name) const;

    // 0 (logged at debug level) when the group or clip is unknown or every
    // agent is busy with a sound it may not replace.
    SoundId PlaySound(const std::string& group, const std::string& clip, const PlaySoundParams& params = {});
    bool StopSound(SoundId id);
    void StopAllSounds(const std::string& group = {});
    bool IsPlaying(SoundId id) const;
    size_t PlayingCount(const std::string& group = {}) const;

    // Frees agents whose sounds ended (the frame hook does this).
    void Update();
    void SetPaused(bool paused);

private:
    struct Agent {
        int channel;
        SoundId sound = 0;
        int priority = 0;
        float volume = 1.0f;
        std::string waiting;  // a looping clip to start once the device is open
    };
    struct Group {
        std::string name;
        bool avoidSamePriority;
        bool mute;
        float volume;
        std::vector<Agent> agents;
    };
    Group* FindGroup(const std::string& name);
    const Group* FindGroup(const std::string& name) const;
    // The agent a new sound of this priority takes in g, or nullptr.
    Agent* ChooseAgent(Group& g, int priority);
    AudioClipHandle Clip(const std::string& name);
    void ApplyVolume(const Group& g, const Agent& a);
    // Whether the backend may be used: true unless a background open is still under way.
    bool Ready();
    // Takes up the open's result: a silent backend after a failure, then the state set meanwhile.
    void FinishOpen(bool ok, const std::string& error);

    std::unique_ptr<AudioBackend> m_backend;
    bool m_opening = false;
    bool m_paused = false;
    std::thread m_openThread;
    std::atomic<bool> m_openDone{false};
    bool m_openOk = false;    // written by the worker before m_openDone
    std::string m_openError;  // likewise
    std::string m_soundsDir;
    bool m_hasDevice = false;
    std::unordered_map<std::string, AudioClipHandle> m_clips;
    std::vector<std::unique_ptr<Group>> m_groups;
    int m_channels = 0;
    SoundId m_nextSound = 1;
};

// Adds the system as the engine's SoundSystem service, with its frame and
// pause hooks.
SoundSystem* InstallSoundSystem(Engine& engine, std::unique_ptr<SoundSystem> system);

}  // namespace host
