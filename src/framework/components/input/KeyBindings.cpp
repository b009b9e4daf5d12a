// KeyBindings: the service that holds the bindings and reads the keys each frame.
#include "framework/components/input/KeyBindings.h"

#include <algorithm>
#include <memory>

#include "host/core/Engine.h"
#include "host/input/Input.h"

namespace GameFrame {

namespace {

// Keeps the key bindings in a service of the running engine and offers key presses to them. In
// each input phase the hook runs Poll, which gathers the bound keys and calls Press for those that
// went down; KeyBindings::Press enters the same path directly. While actions run, RemoveOwner only
// blanks entries by setting their owner to null, and the outermost Press erases them when it ends.
class KeyBindingService {
public:
    explicit KeyBindingService(host::Engine& engine) {
        m_hook = engine.AddPhaseHook(host::FramePhase::Input, [this] { Poll(); });
    }

    std::vector<KeyBindings::Binding> bindings;
    bool dispatching = false;
    bool removed = false;  // a binding was dropped during a dispatch

    bool Press(int32_t key) {
        // Copy the actions: an action may open or close screens, which add and drop bindings.
        std::vector<std::pair<const void*, KeyBindings::Action>> candidates;
        for (auto it = bindings.rbegin(); it != bindings.rend(); ++it)
            if (it->key == key && it->owner) candidates.emplace_back(it->owner, it->action);
        const bool outer = !dispatching;
        dispatching = true;
        bool handled = false;
        for (auto& [owner, action] : candidates) {
            if (!Live(key, owner)) continue;
            if (action && action()) {
                handled = true;
                break;
            }
        }
        if (outer) {
            dispatching = false;
            if (removed) {
                std::erase_if(bindings, [](const KeyBindings::Binding& b) { return b.owner == nullptr; });
                removed = false;
            }
        }
        return handled;
    }

private:
    bool Live(int32_t key, const void* owner) const {
        return std::any_of(bindings.begin(), bindings.end(),
                           [&](const KeyBindings::Binding& b) { return b.key == key && b.owner == owner; });
    }
    void Poll() {
        if (bindings.empty()) return;
        std::vector<int32_t> keys;
        for (const auto& b : bindings)
            if (b.owner && std::find(keys.begin(), keys.end(), b.key) == keys.end()) keys.push_back(b.key);
        for (int32_t key : keys)
            if (host::Input::GetKeyDown(key)) Press(key);
    }
    host::Engine::HookId m_hook = 0;
};

// Returns nullptr without a running engine. Only Add passes true; the other callers make do
// without a service rather than create one.
KeyBindingService* Service(bool create) {
    host::Engine* engine = host::Engine::Current();
    if (!engine) return nullptr;
    auto* s = engine->GetService<KeyBindingService>();
    if (!s && create) s = engine->AddService(std::make_unique<KeyBindingService>(*engine));
    return s;
}

}  // namespace

void KeyBindings::Add(int32_t key, const void* owner, Action action, std::string label) {
    // A null owner is the mark of a dropped binding, so a binding added with one would count as
    // dropped from the start.
    if (!owner) return;
    if (KeyBindingService* s = Service(true))
        s->bindings.push_back({key, owner, std::move(action), std::move(label)});
}

void KeyBindings::RemoveOwner(const void* owner) {
    // Works in two steps, blanking first and erasing only outside a dispatch. If an action closes
    // its own screen, the entry stays as a blank that Live, Poll and Bound pass over, until the
    // outermost Press sweeps it out.
    KeyBindingService* s = Service(false);
    if (!s || !owner) return;
    for (auto& b : s->bindings)
        if (b.owner == owner) {
            b.owner = nullptr;
            // Emptying the stored action does not destroy one that is running, because Press calls
            // its own copy.
            b.action = nullptr;
            s->removed = true;
        }
    if (!s->dispatching) {
        std::erase_if(s->bindings, [](const Binding& b) { return b.owner == nullptr; });
        s->removed = false;
    }
}

bool KeyBindings::Press(int32_t key) {
    KeyBindingService* s = Service(false);
    return s && s->Press(key);
}

// Returns copies, so the caller may add or remove bindings while walking the result.
std::vector<KeyBindings::Binding> KeyBindings::Bound() {
    std::vector<Binding> out;
    if (KeyBindingService* s = Service(false))
        for (const auto& b : s->bindings)
            if (b.owner) out.push_back(b);
    return out;
}

}  // namespace GameFrame
