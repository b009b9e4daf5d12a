// GameSound: the game's sounds, by what happened.
//
// Effects play on the "EFF" group through the sound table (SoundConfig, the
// row named as the kind: "Spawn", "Merge", "Strike", ...); the tune of the
// current world's look loops on the "BGM" group ("Music_1" to "Music_3").
// The same effect is not started again within a short time, so a crowd of
// diggers striking at once sounds like a few strikes, not a roar. Mute and
// volume are the system settings' (DataSystem applies them to the groups).
// Without the sound component (tests, tools) every call does nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

enum class GameSoundType : int32_t { Spawn, Merge, Strike, Gold, Land, BuildDone, Button, Reward, Toast };

class GameSound {
public:
    static constexpr std::string_view EffectGroup = "EFF";
    static constexpr std::string_view MusicGroup = "BGM";

    static void Play(GameSoundType type);
    // The loop of the world's look (worlds after the third reuse the three
    // looks); a tune that already plays goes on.
    static void PlayMusicForWorld(int32_t worldId);
    static void StopMusic();
    // The sound table row of an effect.
    static std::string_view RowName(GameSoundType type);
    // Forgets the playing tune and the last start of each effect (a new run).
    static void Reset();
};
