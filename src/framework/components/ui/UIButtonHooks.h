// UIButtonHooks: what a bound button press does beyond its own handler.
//
// The framework knows nothing of the game's advertisement pacing or haptics,
// yet every press of a form's bound button (a marker of listener type Custom)
// must count for the interstitial pacing, a marker that asks for vibration
// plays the selection haptic through the game's system settings, and every
// press makes the game's button sound. The game sets the hooks at start; until then a press only reaches its handler.
// Main thread only.
#pragma once

#include <functional>

namespace GameFrame {

class UIButtonHooks {
public:
    // Called once for each press of a Custom-bound button of a form or a scene view
    // (entity and child-view buttons do not count).
    static void SetPressCounter(std::function<void()> counter);
    // Called for each press of a bound button whose marker asks for vibration.
    static void SetSelectionHaptic(std::function<void()> haptic);
    // Called for each press of any bound button (the button sound).
    static void SetPressSound(std::function<void()> sound);

    static void CountPress();
    static void PlaySelectionHaptic();
    static void PlayPressSound();
};

}  // namespace GameFrame
