// Input: mouse, touch and wheel state for one frame.
//
// SDL events (from the window) and injected events (tests, the autoplay bot)
// take the same path: they are queued, and BeginFrame(), run by the engine's
// input phase, applies the queue and computes this frame's state ("down this
// frame", "up this frame", touch phases). A finger has one phase a frame: a
// touch that begins and ends within one frame is Began this frame and Ended
// the next, so no tap is lost. Positions are screen pixels with
// the origin at the bottom-left of the game view (see Screen).
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // State of the current frame.
    static bool GetMouseButton(int button);      // held (0 left, 1 right, 2 middle)
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // went up this frame
    static glm::vec2 mousePosition();
    static glm::vec2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Whether this frame's touches came from a touch device (or injected touches).
    static bool touchSupported();
    // Keys by key code (host/input/Keys.h names them).
    static bool GetKeyDown(int sdlKeycode);
    static bool GetKey(int sdlKeycode);

    // Event entry points: the window's SDL pump and injection both call these.
    static void QueueMouseMove(glm::vec2 position);
    static void QueueMouseButton(int button, bool down, glm::vec2 position);
    static void QueueWheel(glm::vec2 delta);
    // A finger's event; phase Began, Moved, Ended or Canceled.
    static void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    static void QueueKey(int sdlKeycode, bool down);

    // Engine use: applies the queue and makes this frame's state.
    static void BeginFrame();
    // Forget everything (tests).
    static void Reset();
};

}  // namespace host
