// SdlMixerBackend: SDL2_mixer channels.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "host/audio/AudioBackend.h"

namespace host {

// Teardown follows the order the libraries depend on: channels halt before their chunks are freed,
// chunks go while the mixer is still open, and the SDL audio subsystem is left last. Both flags
// are checked because Open can fail between the two stages.
SdlMixerBackend::~SdlMixerBackend() {
    if (m_open) {
        Mix_HaltChannel(-1);
        for (Mix_Chunk* c : m_clips)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::Open(std::string& error) {
    if (m_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    m_subsystem = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Cleared so the destructor does not quit the subsystem a second time.
        m_subsystem = false;
        return false;
    }
    // Reads back what the mixer really runs at, since it can differ from the request; ClipLength
    // divides by these values.
    Mix_QuerySpec(&m_frequency, &m_format, &m_outChannels);
    m_open = true;
    return true;
}

AudioClipHandle SdlMixerBackend::LoadClip(const std::string& path, std::string& error) {
    if (!m_open) {
        error = "no audio device";
        return 0;
    }
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        error = Mix_GetError();
        return 0;
    }
    m_clips.push_back(c);
    // A handle is the clip's index plus one, so the first clip is 1 and 0 stays free to mean
    // failure.
    return static_cast<AudioClipHandle>(m_clips.size());
}

void SdlMixerBackend::FreeClip(AudioClipHandle clip) {
    if (clip <= 0 || clip > static_cast<int>(m_clips.size()) || !m_clips[static_cast<size_t>(clip - 1)])
        return;
    Mix_FreeChunk(m_clips[static_cast<size_t>(clip - 1)]);
    // The slot stays as null instead of being erased, because erasing would shift the index behind
    // every later handle.
    m_clips[static_cast<size_t>(clip - 1)] = nullptr;
}

float SdlMixerBackend::ClipLength(AudioClipHandle clip) const {
    if (clip <= 0 || clip > static_cast<int>(m_clips.size()) || !m_clips[static_cast<size_t>(clip - 1)])
        return 0;
    // The mixer converts clips to its output format on loading, so alen counts output bytes. With
    // 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, and at 44100 Hz a clip of 176400 bytes lasts
    // one second.
    const int bytesPerSample = (SDL_AUDIO_BITSIZE(m_format) / 8) * m_outChannels;
    return static_cast<float>(m_clips[static_cast<size_t>(clip - 1)]->alen) /
           static_cast<float>(bytesPerSample * m_frequency);
}

void SdlMixerBackend::SetChannelCount(int count) {
    if (!m_open) return;
    // Keeps the count the mixer reports, which is the bound the channel checks in the other
    // methods use.
    m_channels = Mix_AllocateChannels(std::max(0, count));
}

void SdlMixerBackend::Play(int channel, AudioClipHandle clip, bool loop) {
    if (!m_open || channel < 0 || channel >= m_channels) return;
    if (clip <= 0 || clip > static_cast<int>(m_clips.size()) || !m_clips[static_cast<size_t>(clip - 1)])
        return;
    Mix_PlayChannel(channel, m_clips[static_cast<size_t>(clip - 1)], loop ? -1 : 0);
}

void SdlMixerBackend::Stop(int channel) {
    if (m_open && channel >= 0 && channel < m_channels) Mix_HaltChannel(channel);
}

void SdlMixerBackend::SetVolume(int channel, float volume) {
    if (!m_open || channel < 0 || channel >= m_channels) return;
    // Adding 0.5 rounds to the nearest step: 0.7 * 128 = 89.6 becomes 90. The clamp also matters
    // because the mixer treats a negative volume as a query and changes nothing.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

bool SdlMixerBackend::IsPlaying(int channel) const {
    // A paused channel still counts as playing here, so SoundSystem::Update does not free its
    // agent during a pause.
    return m_open && channel >= 0 && channel < m_channels && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::PauseAll(bool paused) {
    if (!m_open) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace host
