// KeyBindings: the game's desktop keys, in one place.
//
// A screen or service binds a key (host/input/Keys.h codes) to an action
// while it is shown and drops its bindings when it goes (RemoveOwner). Once
// a frame, in the input phase after the input state is read, every key that
// went down is offered to its bindings, the newest first, until one returns
// true (handled); so a dialog opened over the main window answers Esc before
// whatever bound Esc earlier, and an action that declines passes the key on.
// A key that no binding handles is left alone.
//
// The bindings live in an engine service, made on the running engine by the
// first Add; they go with that engine. `label` is a short text for hints and
// the help list (Bound). Main thread only.
//
//   GameFrame::KeyBindings::Add(host::Key::B, this, [this] { OpenBalls(); return true; }, "Balls");
//   ...
//   GameFrame::KeyBindings::RemoveOwner(this);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace GameFrame {

class KeyBindings {
public:
    using Action = std::function<bool()>;
    struct Binding {
        int32_t key = 0;
        const void* owner = nullptr;
        Action action;
        std::string label;
    };

    // Binds key for owner; nothing without a running engine.
    static void Add(int32_t key, const void* owner, Action action, std::string label = {});
    // Drops every binding of owner (safe during a dispatch).
    static void RemoveOwner(const void* owner);
    // Offers one press of key to its bindings, newest first; true when one handled it.
    static bool Press(int32_t key);
    // The live bindings, oldest first.
    static std::vector<Binding> Bound();
};

}  // namespace GameFrame
