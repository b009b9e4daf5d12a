// AudioBackend: the mixer device the sound system plays through.
//
// Channels are numbered from 0; each plays one clip at a time. The desktop
// backend is SDL2_mixer; NullAudioBackend is silence, used when no audio
// device can be opened (and by tests that do not care about sound).
// Main thread only.
#pragma once

#include <string>
#include <vector>

namespace host {

using AudioClipHandle = int;  // 0 is "none"

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Opens the device; false (with a reason) when there is none.
    virtual bool Open(std::string& error) = 0;
    virtual AudioClipHandle LoadClip(const std::string& path, std::string& error) = 0;
    virtual void FreeClip(AudioClipHandle clip) = 0;
    // Seconds; 0 when unknown.
    virtual float ClipLength(AudioClipHandle clip) const = 0;
    virtual void SetChannelCount(int count) = 0;
    virtual void Play(int channel, AudioClipHandle clip, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    // 0..1
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    virtual void PauseAll(bool paused) = 0;
};

// Plays nothing; clips "load" (so names still resolve) and end at once.
class NullAudioBackend final : public AudioBackend {
public:
    bool Open(std::string&) override { return true; }
    AudioClipHandle LoadClip(const std::string&, std::string&) override { return ++m_next; }
    void FreeClip(AudioClipHandle) override {}
    float ClipLength(AudioClipHandle) const override { return 0.0f; }
    void SetChannelCount(int) override {}
    void Play(int, AudioClipHandle, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return false; }
    void PauseAll(bool) override {}

private:
    AudioClipHandle m_next = 0;
};

// SDL2_mixer: 44.1 kHz stereo; clips are WAV (or OGG) files decoded at load.
class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    bool Open(std::string& error) override;
    AudioClipHandle LoadClip(const std::string& path, std::string& error) override;
    void FreeClip(AudioClipHandle clip) override;
    float ClipLength(AudioClipHandle clip) const override;
    void SetChannelCount(int count) override;
    void Play(int channel, AudioClipHandle clip, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void PauseAll(bool paused) override;

private:
    struct Clip;
    bool m_open = false;
    bool m_subsystem = false;
    int m_channels = 0;
    int m_frequency = 44100;
    int m_outChannels = 2;
    unsigned short m_format = 0;
    std::vector<struct Mix_Chunk*> m_clips;  // handle - 1
};

}  // namespace host
