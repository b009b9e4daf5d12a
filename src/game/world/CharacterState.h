// CharacterState: the states of a character, shared by the characters, the
// world follower and the procedures, and the legs of the way between the
// building and the pit.
//
// PathStates lists the legs from the building (index 0) to the pit floor
// (index 5); a character or the world follower steps one index toward the
// pit while the player touches the world and one back toward the building
// otherwise. BuildSpawnStates are the follower states for which a new
// character starts at the building. The values are fixed (saved nowhere, but
// logged by number).
#pragma once

#include <array>
#include <cstdint>

#include "framework/core/Enum.h"

enum class CharacterState : int32_t {
    Idle = 0,
    Create = 1,
    BeCompound = 2,
    Compounding = 3,
    GoBuild2 = 4,
    GoBuild1 = 5,
    GoInit = 6,
    GoFloor = 7,
    TakeFloor = 8,
    FindBrick = 9,
    GoBrick = 10,
    Digging = 11,
    WaitBuild = 12,
    Building = 13,
    BuildAllEnd = 14,
};
GAMEFRAME_ENUM_NAMES(CharacterState, Idle, Create, BeCompound, Compounding, GoBuild2, GoBuild1, GoInit,
                     GoFloor, TakeFloor, FindBrick, GoBrick, Digging, WaitBuild, Building, BuildAllEnd)

namespace CharacterPaths {

inline constexpr std::array<CharacterState, 6> PathStates{
    CharacterState::GoBuild2, CharacterState::GoBuild1,  CharacterState::GoInit,
    CharacterState::GoFloor,  CharacterState::TakeFloor, CharacterState::FindBrick};
inline constexpr std::array<CharacterState, 2> BuildSpawnStates{CharacterState::GoBuild2,
                                                                CharacterState::GoBuild1};

// The index of state in PathStates; -1 when it is no leg of the way.
constexpr int32_t IndexOf(CharacterState state) {
    for (int32_t i = 0; i < static_cast<int32_t>(PathStates.size()); ++i)
        if (PathStates[i] == state) return i;
    return -1;
}

constexpr bool IsBuildSpawnState(CharacterState state) {
    for (CharacterState s : BuildSpawnStates)
        if (s == state) return true;
    return false;
}

// One step along the way: toward the pit when touching, else toward the
// building; clamped to the ends when clamp is set.
constexpr int32_t Step(int32_t pathIndex, bool isTouch, bool clamp) {
    int32_t next = pathIndex + (isTouch ? 1 : -1);
    if (clamp) {
        if (next < 0) next = 0;
        if (next > static_cast<int32_t>(PathStates.size()) - 1)
            next = static_cast<int32_t>(PathStates.size()) - 1;
    }
    return next;
}

}  // namespace CharacterPaths
