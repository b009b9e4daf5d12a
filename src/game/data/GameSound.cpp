// GameSound: effects through the sound table, one tune per world look.
#include "game/data/GameSound.h"

#include <array>
#include <string>

#include "framework/components/services/SoundComponent.h"
#include "game/Lauch.h"
#include "host/core/Time.h"

namespace {

// Starts effects no more often than their gaps allow and keeps one looping tune. Play indexes the
// gap, row and priority tables with the enum value, so their order must match GameSoundType.
// PlayMusicForWorld and StopMusic share the tune's id and row through State.
constexpr size_t kTypes = 9;
// The shortest gap between two starts of one effect, in real seconds.
constexpr std::array<double, kTypes> kMinGap = {0.05, 0.05, 0.09, 0.07, 0.06, 0.3, 0.03, 0.2, 0.2};
constexpr std::array<std::string_view, kTypes> kRows = {"Spawn",     "Merge",  "Strike", "Gold", "Land",
                                                        "BuildDone", "Button", "Reward", "Toast"};
// Louder events win a busy effect group over the many small ones.
constexpr std::array<int32_t, kTypes> kPriority = {2, 3, 0, 1, 0, 4, 2, 4, 3};

struct State {
    std::array<double, kTypes> lastStart{};
    std::array<bool, kTypes> started{};
    int32_t music = 0;
    std::string musicRow;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

std::string_view GameSound::RowName(GameSoundType type) {
    return kRows[static_cast<size_t>(type)];
}

void GameSound::Play(GameSoundType type) {
    GameFrame::SoundComponent* sound = Lauch::Sound();
    const std::string group(EffectGroup);
    if (!sound || !sound->HasSoundGroup(group) || sound->GetSoundGroupMute(group)) return;
    const size_t n = static_cast<size_t>(type);
    const double now = host::Time::RealtimeSinceStartup();
    State& s = S();
    // A dropped call leaves lastStart alone, so a steady stream still sounds: Strike started at
    // 10.00 is dropped at 10.05 and starts again at 10.10.
    if (s.started[n] && now - s.lastStart[n] < kMinGap[n] && now >= s.lastStart[n]) return;
    s.started[n] = true;
    s.lastStart[n] = now;
    sound->PlaySoundByName(std::string(kRows[n]), group, kPriority[n]);
}

void GameSound::PlayMusicForWorld(int32_t worldId) {
    GameFrame::SoundComponent* sound = Lauch::Sound();
    const std::string group(MusicGroup);
    if (!sound || !sound->HasSoundGroup(group)) return;
    // World 4 gives (4 - 1) % 3 + 1 = 1 and world 5 gives 2; ids below 1 take look 1.
    const int32_t look = worldId >= 1 ? (worldId - 1) % 3 + 1 : 1;
    const std::string row = "Music_" + std::to_string(look);
    State& s = S();
    if (s.music != 0 && s.musicRow == row && sound->IsPlaying(s.music)) return;
    if (s.music != 0) sound->StopSound(s.music);
    s.music = sound->PlaySoundByName(row, group, 0, true);
    // A failed start leaves no row, so the next call tries again.
    s.musicRow = s.music != 0 ? row : std::string();
}

void GameSound::StopMusic() {
    State& s = S();
    if (s.music != 0)
        if (GameFrame::SoundComponent* sound = Lauch::Sound()) sound->StopSound(s.music);
    s.music = 0;
    s.musicRow.clear();
}

void GameSound::Reset() {
    // Stops nothing; a tune that should end needs StopMusic first, as its id is lost here.
    S() = State{};
}
