// SoundSystem: clips, groups and agents.
#include "host/audio/SoundSystem.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "host/core/Engine.h"
#include "host/core/Log.h"

namespace host {

namespace fs = std::filesystem;

namespace {
// Tried in this order, so click.wav wins when click.ogg exists as well.
constexpr const char* kExtensions[] = {".wav", ".ogg"};
}

SoundSystem::SoundSystem(std::unique_ptr<AudioBackend> backend, std::string soundsDir, AudioOpen open)
    : m_backend(std::move(backend)), m_soundsDir(std::move(soundsDir)) {
    // A null backend takes the immediate path even when a background open was asked for, and ends
    // in FinishOpen as a failure with an empty message.
    if (m_backend && open == AudioOpen::InBackground) {
        m_opening = true;
        // The worker gets the plain pointer. It stays valid because m_backend is replaced only in
        // FinishOpen, which runs after the worker has been joined.
        AudioBackend* device = m_backend.get();
        m_openThread = std::thread([this, device] {
            m_openOk = device->Open(m_openError);
            // Must stay the worker's last step: the release store publishes m_openOk and
            // m_openError to the thread that reads the flag with acquire in Ready.
            m_openDone.store(true, std::memory_order_release);
        });
        return;
    }
    std::string error;
    const bool ok = m_backend && m_backend->Open(error);
    FinishOpen(ok, error);
}

// Runs on the caller's thread, from the constructor after a direct open or from Ready and
// WaitUntilOpen after the join. It settles which backend is used, then replays the state collected
// so far: channels first, then volumes and pause, then waiting music.
void SoundSystem::FinishOpen(bool ok, const std::string& error) {
    if (!ok) {
        Log::Warning(fmt::format("audio: no audio device ({}); the game plays silently",
                                 error.empty() ? "none given" : error));
        // Replacing the backend instead of leaving it null lets the rest of the class call
        // m_backend without a null check, including when the constructor was given none.
        m_backend = std::make_unique<NullAudioBackend>();
        std::string ignored;
        m_backend->Open(ignored);
        m_hasDevice = false;
    } else {
        m_hasDevice = true;
        Log::Info("audio: playing through the audio device");
    }
    // Has to be cleared before the steps below. ApplyVolume returns early while it is set, and
    // Clip calls Ready, which would otherwise try to join the same thread again.
    m_opening = false;
    // What was set while the device opened.
    if (m_channels > 0) m_backend->SetChannelCount(m_channels);
    // The channels must exist before they can take a volume, so this follows SetChannelCount.
    for (auto& g : m_groups)
        for (auto& a : g->agents) ApplyVolume(*g, a);
    if (m_paused) m_backend->PauseAll(true);
    // Music asked for meanwhile starts now.
    for (auto& g : m_groups)
        for (auto& a : g->agents) {
            if (a.waiting.empty()) continue;
            // A moved-from string has no guaranteed content, so it is cleared explicitly; an empty
            // waiting string is what marks an agent with nothing to start.
            const std::string clip = std::move(a.waiting);
            a.waiting.clear();
            const AudioClipHandle h = Clip(clip);
            if (!h) {
                // The clip could not be loaded, so the agent is freed and the id PlaySound handed
                // out earlier no longer matches anything.
                a.sound = 0;
                continue;
            }
            m_backend->Play(a.channel, h, true);
        }
}

// More than a query: the first call after the worker has finished joins it and runs FinishOpen,
// which can swap the backend and start music. Callers therefore have to expect agents and clips to
// change across this call. It does not wait for an open that is still running.
bool SoundSystem::Ready() {
    if (!m_opening) return true;
    if (!m_openDone.load(std::memory_order_acquire)) return false;
    m_openThread.join();
    FinishOpen(m_openOk, m_openError);
    return true;
}

void SoundSystem::WaitUntilOpen() {
    if (!m_opening) return;
    // Blocks for as long as the device takes to open. The join itself makes the worker's results
    // visible, so m_openDone need not be read.
    m_openThread.join();
    FinishOpen(m_openOk, m_openError);
}

SoundSystem::~SoundSystem() {
    // Comes first because the worker still uses this object and the backend, and destroying a
    // joinable std::thread ends the program. The result of the open is not taken up here.
    if (m_openThread.joinable()) m_openThread.join();
    for (auto& g : m_groups)
        for (auto& a : g->agents) m_backend->Stop(a.channel);
    for (auto& [name, clip] : m_clips)
        if (clip) m_backend->FreeClip(clip);
}

SoundSystem* SoundSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetService<SoundSystem>() : nullptr;
}

// Both hooks capture the bare pointer returned by AddService, so they must not run after the
// service is gone.
SoundSystem* InstallSoundSystem(Engine& engine, std::unique_ptr<SoundSystem> system) {
    SoundSystem* s = engine.AddService<SoundSystem>(std::move(system));
    engine.AddPhaseHook(FramePhase::Input, [s] { s->Update(); });
    engine.AddAppEventHook([s](AppEvent e) {
        if (e == AppEvent::Paused) s->SetPaused(true);
        if (e == AppEvent::Resumed) s->SetPaused(false);
    });
    return s;
}

// ---- clips ----

AudioClipHandle SoundSystem::Clip(const std::string& name) {
    // Failed names are stored with handle 0 and answered from here too, so a file added after a
    // failed lookup is not picked up.
    if (auto it = m_clips.find(name); it != m_clips.end()) return it->second;
    // Nothing is stored in this case, so the same name is looked up properly once the device is
    // open.
    if (!Ready()) return 0;  // loaded once the device is open
    // A name is a file name without its extension; nothing that leaves the folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        Log::Warning(fmt::format("audio: '{}' is not a sound name", name));
        m_clips.emplace(name, 0);
        return 0;
    }
    for (const char* ext : kExtensions) {
        const fs::path p = fs::path(m_soundsDir) / (name + ext);
        std::error_code ec;
        // The error_code overload turns a file system error into a plain false, and the next
        // extension is tried.
        if (!fs::is_regular_file(p, ec)) continue;
        std::string error;
        const AudioClipHandle h = m_backend->LoadClip(p.string(), error);
        if (!h) Log::Warning(fmt::format("audio: {} could not be read: {}", p.string(), error));
        // The result is kept even when it is 0, and the search ends here: an unreadable .wav does
        // not fall back to an .ogg of the same name.
        m_clips.emplace(name, h);
        return h;
    }
    Log::Warning(fmt::format("audio: no sound '{}' in {}", name, m_soundsDir));
    m_clips.emplace(name, 0);  // asked once, reported once
    return 0;
}

bool SoundSystem::LoadClip(const std::string& name) {
    return Clip(name) != 0;
}

bool SoundSystem::HasClip(const std::string& name) const {
    auto it = m_clips.find(name);
    return it != m_clips.end() && it->second != 0;
}

std::vector<std::string> SoundSystem::AvailableClips() const {
    std::vector<std::string> out;
    std::error_code ec;
    // If the folder is missing or unreadable, the error_code overload gives an empty range, and
    // the result is an empty list instead of an exception.
    for (const auto& e : fs::directory_iterator(m_soundsDir, ec)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".wav" || ext == ".ogg") out.push_back(e.path().stem().string());
    }
    // Directory iteration has no defined order, so sorting keeps the list stable between runs.
    std::sort(out.begin(), out.end());
    return out;
}

// ---- groups ----

SoundSystem::Group* SoundSystem::FindGroup(const std::string& name) {
    // Groups are held by unique_ptr, so a returned pointer stays valid when m_groups grows.
    for (auto& g : m_groups)
        if (g->name == name) return g.get();
    return nullptr;
}
const SoundSystem::Group* SoundSystem::FindGroup(const std::string& name) const {
    for (auto& g : m_groups)
        if (g->name == name) return g.get();
    return nullptr;
}

bool SoundSystem::AddSoundGroup(const std::string& name, bool avoidBeingReplacedBySamePriority, bool mute,
                                float volume, int agentCount) {
    if (FindGroup(name)) {
        Log::Warning(fmt::format("audio: sound group '{}' exists already", name));
        return false;
    }
    if (agentCount < 1) {
        Log::Warning(fmt::format("audio: sound group '{}' needs at least one agent", name));
        return false;
    }
    auto g = std::make_unique<Group>();
    g->name = name;
    g->avoidSamePriority = avoidBeingReplacedBySamePriority;
    g->mute = mute;
    g->volume = std::clamp(volume, 0.0f, 1.0f);
    // Channels are numbered across all groups without gaps. If m_channels is 4 and three agents
    // are added, they get 4, 5 and 6, and the next group starts at 7.
    for (int i = 0; i < agentCount; ++i) g->agents.push_back({m_channels + i});
    m_channels += agentCount;
    // The new group is not in m_groups yet, so a FinishOpen triggered by this call would miss its
    // volumes; they are applied here. If the device is still opening, FinishOpen does it later
    // from m_channels and m_groups.
    if (Ready()) {
        m_backend->SetChannelCount(m_channels);
        for (auto& a : g->agents) ApplyVolume(*g, a);
    }
    m_groups.push_back(std::move(g));
    return true;
}

bool SoundSystem::HasSoundGroup(const std::string& name) const {
    return FindGroup(name) != nullptr;
}

int SoundSystem::SoundGroupAgentCount(const std::string& name) const {
    const Group* g = FindGroup(name);
    return g ? static_cast<int>(g->agents.size()) : 0;
}

void SoundSystem::ApplyVolume(const Group& g, const Agent& a) {
    if (m_opening) return;  // applied when the open is taken up
    m_backend->SetVolume(a.channel, g.mute ? 0.0f : g.volume * a.volume);
}

void SoundSystem::SetSoundGroupVolume(const std::string& name, float volume) {
    Group* g = FindGroup(name);
    if (!g) return;
    g->volume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& a : g->agents) ApplyVolume(*g, a);
}

float SoundSystem::SoundGroupVolume(const std::string& name) const {
    const Group* g = FindGroup(name);
    // An unknown group reads the same as one turned down to 0; HasSoundGroup tells them apart.
    return g ? g->volume : 0.0f;
}

void SoundSystem::SetSoundGroupMute(const std::string& name, bool mute) {
    Group* g = FindGroup(name);
    if (!g) return;
    g->mute = mute;
    for (auto& a : g->agents) ApplyVolume(*g, a);
}

bool SoundSystem::SoundGroupMute(const std::string& name) const {
    const Group* g = FindGroup(name);
    return g && g->mute;
}

// ---- playback ----

SoundSystem::Agent* SoundSystem::ChooseAgent(Group& g, int priority) {
    // A free agent is taken whatever the priority, so priorities matter only once the whole group
    // is busy.
    for (auto& a : g.agents)
        if (!a.sound) return &a;
    // The busy agent with the lowest priority, the oldest sound among equals.
    Agent* chosen = nullptr;
    for (auto& a : g.agents) {
        const bool replaceable = a.priority < priority || (a.priority == priority && !g.avoidSamePriority);
        // Ids grow with each sound, so a smaller id is an older sound. For a new sound of priority
        // 2 against agents holding (priority 1, id 7), (priority 1, id 4) and (priority 2, id 2),
        // the agent with id 4 is chosen.
        if (replaceable && (!chosen || a.priority < chosen->priority ||
                            (a.priority == chosen->priority && a.sound < chosen->sound)))
            chosen = &a;
    }
    return chosen;
}

SoundId SoundSystem::PlaySound(const std::string& group, const std::string& clip,
                               const PlaySoundParams& params) {
    Group* g = FindGroup(group);
    if (!g) {
        Log::Warning(fmt::format("audio: no sound group '{}'", group));
        return 0;
    }
    if (!Ready()) {
        if (!params.loop) {
            Log::Debug(fmt::format("audio: the device is still opening; '{}' is not played", clip));
            return 0;
        }
        Agent* chosen = ChooseAgent(*g, params.priority);
        if (!chosen) return 0;
        chosen->sound = m_nextSound++;
        chosen->priority = params.priority;
        chosen->volume = std::clamp(params.volumeInSoundGroup, 0.0f, 1.0f);
        // Only the name is kept and it is not checked yet. Taking over a busy agent overwrites the
        // clip it was waiting with, so just the newer one starts.
        chosen->waiting = clip;
        return chosen->sound;
    }
    // Resolved before an agent is chosen, so an unknown clip never cuts off a sound that is
    // playing.
    const AudioClipHandle h = Clip(clip);
    if (!h) return 0;
    // Frees agents whose sounds ended since the last frame; otherwise they would look busy and a
    // live sound could be replaced, or this one refused.
    Update();
    Agent* chosen = ChooseAgent(*g, params.priority);
    if (!chosen) {
        Log::Debug(fmt::format("audio: sound group '{}' is busy; '{}' is not played", group, clip));
        return 0;
    }
    // The old sound stops before the volume changes, so its tail is not heard at the new sound's
    // volume.
    m_backend->Stop(chosen->channel);
    chosen->sound = m_nextSound++;
    chosen->priority = params.priority;
    chosen->volume = std::clamp(params.volumeInSoundGroup, 0.0f, 1.0f);
    ApplyVolume(*g, *chosen);
    m_backend->Play(chosen->channel, h, params.loop);
    return chosen->sound;
}

bool SoundSystem::StopSound(SoundId id) {
    // Asked before the search because it may take up a finished open and start waiting music,
    // which then has to be stopped on its channel. The search skips id 0, since free agents carry
    // 0 and would match it.
    const bool ready = Ready();
    for (auto& g : m_groups)
        for (auto& a : g->agents)
            if (id && a.sound == id) {
                if (ready) m_backend->Stop(a.channel);
                a.sound = 0;
                // Without this, FinishOpen would still start a looping sound that was stopped
                // while the device was opening.
                a.waiting.clear();
                return true;
            }
    return false;
}

void SoundSystem::StopAllSounds(const std::string& group) {
    const bool ready = Ready();
    for (auto& g : m_groups) {
        if (!group.empty() && g->name != group) continue;
        for (auto& a : g->agents) {
            if (a.sound && ready) m_backend->Stop(a.channel);
            a.sound = 0;
            a.waiting.clear();
        }
    }
}

bool SoundSystem::IsPlaying(SoundId id) const {
    // A const method cannot take up a finished open, so it goes by m_opening: until then a sound
    // counts as playing if it waits for the device.
    for (auto& g : m_groups)
        for (auto& a : g->agents)
            if (id && a.sound == id) return m_opening ? !a.waiting.empty() : m_backend->IsPlaying(a.channel);
    return false;
}

size_t SoundSystem::PlayingCount(const std::string& group) const {
    size_t n = 0;
    for (auto& g : m_groups) {
        if (!group.empty() && g->name != group) continue;
        for (auto& a : g->agents)
            if (a.sound && (m_opening ? !a.waiting.empty() : m_backend->IsPlaying(a.channel))) ++n;
    }
    return n;
}

void SoundSystem::Update() {
    if (!Ready()) return;
    // Once an agent is freed its old id is forgotten, so StopSound and IsPlaying return false for
    // it.
    for (auto& g : m_groups)
        for (auto& a : g->agents)
            if (a.sound && !m_backend->IsPlaying(a.channel)) a.sound = 0;
}

void SoundSystem::SetPaused(bool paused) {
    // Stored before Ready is called, because that call may run FinishOpen, which reads m_paused.
    m_paused = paused;
    if (Ready()) m_backend->PauseAll(paused);
}

}  // namespace host
