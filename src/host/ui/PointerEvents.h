// PointerEvents: what the EventSystem tells the objects under a pointer.
//
// A component that implements IPointerHandler takes pointer events for its
// object and every child without a handler of its own (the nearest handler
// above the topmost raycast hit gets them). Handlers are tracked while they
// exist, so the EventSystem never calls one that has been destroyed between a
// press and its release. Main thread only.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace host {
class GameObject;
}

namespace host::ui {

// Pointer ids: the left mouse button is -1; touches use their finger id (>= 0).
inline constexpr int kMousePointerId = -1;

struct PointerEventData {
    int pointerId = kMousePointerId;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    // The topmost raycast hit under the pointer (valid during the call only).
    GameObject* pointerCurrentRaycast = nullptr;
};

class IPointerHandler {
public:
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // Whether it takes events now (a Behaviour: active and enabled).
    virtual bool AcceptsPointerEvents() const = 0;

    // A handle that stays safe to check after the handler is gone.
    struct Ref {
        IPointerHandler* handler = nullptr;
        uint64_t serial = 0;
        IPointerHandler* get() const;  // nullptr once destroyed
        bool operator==(const Ref& o) const { return handler == o.handler && serial == o.serial; }
        explicit operator bool() const { return get() != nullptr; }
    };
    Ref ref() { return Ref{this, m_serial}; }

protected:
    IPointerHandler();
    IPointerHandler(const IPointerHandler&);
    IPointerHandler& operator=(const IPointerHandler&) { return *this; }
    virtual ~IPointerHandler();

private:
    uint64_t m_serial;
};

}  // namespace host::ui
