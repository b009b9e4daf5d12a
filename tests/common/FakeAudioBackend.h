// FakeAudioBackend: a mixer that only remembers what it was told.
//
// A channel plays from Play until Stop or until the test calls Finish; the
// last volume and clip of each channel can be read back. Open can be made to
// fail, as on a machine without an audio device.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/audio/AudioBackend.h"

namespace host::testing {

class FakeAudioBackend final : public AudioBackend {
public:
    struct Channel {
        AudioClipHandle clip = 0;
        bool playing = false;
        bool loop = false;
        float volume = 1.0f;
        int plays = 0;
    };

    explicit FakeAudioBackend(bool deviceWorks = true) : m_works(deviceWorks) {}

    bool Open(std::string& error) override {
        if (!m_works) error = "no such device";
        return m_works;
    }
    AudioClipHandle LoadClip(const std::string& path, std::string&) override {
        paths.push_back(path);
        return static_cast<AudioClipHandle>(paths.size());
    }
    void FreeClip(AudioClipHandle) override {}
    float ClipLength(AudioClipHandle) const override { return 1.0f; }
    void SetChannelCount(int count) override { channels.resize(static_cast<size_t>(count)); }
    void Play(int channel, AudioClipHandle clip, bool loop) override {
        Channel& c = channels.at(static_cast<size_t>(channel));
        c.clip = clip;
        c.playing = true;
        c.loop = loop;
        ++c.plays;
    }
    void Stop(int channel) override { channels.at(static_cast<size_t>(channel)).playing = false; }
    void SetVolume(int channel, float volume) override {
        channels.at(static_cast<size_t>(channel)).volume = volume;
    }
    bool IsPlaying(int channel) const override {
        return channel >= 0 && channel < static_cast<int>(channels.size()) &&
               channels[static_cast<size_t>(channel)].playing;
    }
    void PauseAll(bool p) override { paused = p; }

    // The clip on the channel reached its end.
    void Finish(int channel) { channels.at(static_cast<size_t>(channel)).playing = false; }

    std::vector<Channel> channels;
    std::vector<std::string> paths;
    bool paused = false;

private:
    bool m_works;
};

}  // namespace host::testing
