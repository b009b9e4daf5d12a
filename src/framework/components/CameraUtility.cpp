// CameraUtility: the main-camera lookup.
#include "framework/components/CameraUtility.h"

#include "host/core/Engine.h"
#include "host/render/Camera.h"

namespace GameFrame {

// Scans the enabled, active cameras tagged "MainCamera", limited to the current engine's scene
// when there is one, and falls back to the host's own choice unless that object bears a UI
// camera's name.
host::Camera* MainCamera() {
    host::Scene* scene = host::Engine::Current() ? &host::Engine::Current()->scene() : nullptr;
    host::Camera* best = nullptr;
    for (host::Camera* c : host::Camera::All()) {
        host::GameObject* o = c->gameObject();
        if (!c->enabled || !o || !o->activeInHierarchy() || (scene && o->scene() != scene)) continue;
        // The strict comparison keeps the first camera found on a tie: depths 0, -1, -1 yield the
        // second.
        if (o->tag() == "MainCamera" && (!best || c->depth < best->depth)) best = c;
    }
    if (best) return best;
    host::Camera* any = host::Camera::main();
    if (any && any->gameObject() &&
        (any->gameObject()->name() == "UICamera" || any->gameObject()->name() == "uiWorldCamera"))
        return nullptr;
    return any;
}

}  // namespace GameFrame
