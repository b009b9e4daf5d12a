// UIButtonHooks: the hook slots.
#include "framework/components/ui/UIButtonHooks.h"

namespace GameFrame {

namespace {
// Keeps three optional callbacks for button presses, each in a function-local static made on first
// use, so a setter works even during static initialisation. Setting one replaces the last, and an
// empty function turns it off.
std::function<void()>& Counter() {
    static std::function<void()> f;
    return f;
}
std::function<void()>& Haptic() {
    static std::function<void()> f;
    return f;
}
std::function<void()>& Sound() {
    static std::function<void()> f;
    return f;
}
}  // namespace

void UIButtonHooks::SetPressCounter(std::function<void()> counter) {
    Counter() = std::move(counter);
}
void UIButtonHooks::SetSelectionHaptic(std::function<void()> haptic) {
    Haptic() = std::move(haptic);
}

void UIButtonHooks::SetPressSound(std::function<void()> sound) {
    Sound() = std::move(sound);
}

void UIButtonHooks::PlayPressSound() {
    // Tested first because calling an empty std::function throws.
    if (auto& f = Sound()) f();
}

void UIButtonHooks::CountPress() {
    if (auto& f = Counter()) f();
}

void UIButtonHooks::PlaySelectionHaptic() {
    if (auto& f = Haptic()) f();
}

}  // namespace GameFrame
