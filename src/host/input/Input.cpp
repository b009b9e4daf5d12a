// Input: the event queue and the per-frame state built from it.
#include "host/input/Input.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace host {

namespace {
enum class EventKind { MouseMove, MouseButton, Wheel, Touch, Key };

struct Event {
    EventKind kind;
    glm::vec2 position{0.0f};
    int code = 0;  // button, finger id or key code
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
};

struct State {
    std::vector<Event> queue;
    glm::vec2 mouse{0.0f};
    glm::vec2 wheel{0.0f};
    std::array<bool, 3> held{};
    std::array<bool, 3> downThisFrame{};
    std::array<bool, 3> upThisFrame{};
    std::vector<Touch> touches;
    bool touchSeen = false;
    std::unordered_set<int> keysHeld;
    std::unordered_set<int> keysDown;
};
State g;

Touch* FindTouch(int id) {
    for (auto& t : g.touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}
}  // namespace

bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && g.held[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && g.downThisFrame[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && g.upThisFrame[b];
}
glm::vec2 Input::mousePosition() {
    return g.mouse;
}
glm::vec2 Input::mouseScrollDelta() {
    return g.wheel;
}
int Input::touchCount() {
    return static_cast<int>(g.touches.size());
}
Touch Input::GetTouch(int i) {
    return i >= 0 && i < touchCount() ? g.touches[static_cast<size_t>(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return g.touches;
}
bool Input::touchSupported() {
    return g.touchSeen;
}
bool Input::GetKeyDown(int k) {
    return g.keysDown.count(k) > 0;
}
bool Input::GetKey(int k) {
    return g.keysHeld.count(k) > 0;
}

void Input::QueueMouseMove(glm::vec2 p) {
    g.queue.push_back({EventKind::MouseMove, p});
}
void Input::QueueMouseButton(int b, bool down, glm::vec2 p) {
    g.queue.push_back({EventKind::MouseButton, p, b, down});
}
void Input::QueueWheel(glm::vec2 d) {
    g.queue.push_back({EventKind::Wheel, d});
}
void Input::QueueTouch(int id, TouchPhase phase, glm::vec2 p) {
    g.queue.push_back({EventKind::Touch, p, id, false, phase});
}
void Input::QueueKey(int k, bool down) {
    g.queue.push_back({EventKind::Key, {}, k, down});
}

void Input::BeginFrame() {
    g.downThisFrame = {};
    g.upThisFrame = {};
    g.wheel = glm::vec2(0.0f);
    g.keysDown.clear();
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(g.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : g.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }

    // A finger shows one phase a frame. So that neither edge is lost, an end
    // for a touch that began this frame, or a new touch for a finger that
    // ended this frame, waits for the next frame, and so does everything
    // after it for that finger.
    std::vector<Event> later;
    std::unordered_set<int> waiting;
    for (const Event& e : g.queue) {
        switch (e.kind) {
            case EventKind::MouseMove:
                g.mouse = e.position;
                break;
            case EventKind::MouseButton:
                g.mouse = e.position;
                if (e.code < 0 || e.code >= 3) break;
                if (e.down) {
                    if (!g.held[e.code]) g.downThisFrame[e.code] = true;
                    g.held[e.code] = true;
                } else {
                    if (g.held[e.code]) g.upThisFrame[e.code] = true;
                    g.held[e.code] = false;
                }
                break;
            case EventKind::Wheel:
                g.wheel += e.position;
                break;
            case EventKind::Touch: {
                g.touchSeen = true;
                Touch* t = FindTouch(e.code);
                const bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
                const bool ended = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
                if (waiting.count(e.code) || (ending && t && t->phase == TouchPhase::Began) ||
                    (e.phase == TouchPhase::Began && ended)) {
                    waiting.insert(e.code);
                    later.push_back(e);
                    break;
                }
                if (ended) break;  // a finger that is up does not move or end twice
                if (e.phase == TouchPhase::Began) {
                    if (!t) {
                        g.touches.push_back(Touch{e.code, e.position, glm::vec2(0.0f), TouchPhase::Began});
                    } else {
                        t->position = e.position;
                        t->phase = TouchPhase::Began;
                    }
                } else if (t) {
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    // A touch that began this frame stays Began until it ends.
                    if (e.phase == TouchPhase::Moved) {
                        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                    } else {
                        t->phase = e.phase;
                    }
                }
                break;
            }
            case EventKind::Key:
                if (e.down) {
                    if (!g.keysHeld.count(e.code)) g.keysDown.insert(e.code);
                    g.keysHeld.insert(e.code);
                } else {
                    g.keysHeld.erase(e.code);
                }
                break;
        }
    }
    g.queue = std::move(later);
}

void Input::Reset() {
    g = State{};
}

}  // namespace host
