// CameraNudge: the desktop's stand-in for a phone's vibration, a short,
// gentle dip of the view.
//
// The haptics service asks for one (Request) with a strength by preset; each
// FollowCamera adds Offset() to the place its spring gives, without feeding
// it back into the spring, so the view dips and returns exactly where it
// would have been. A new request while one runs restarts it at the larger
// strength; nothing stacks up. Unscaled time, so a paused or slowed game
// still nudges as briefly. Main thread only.
#pragma once

#include <glm/glm.hpp>

namespace host {

class CameraNudge {
public:
    static constexpr float Duration = 0.16f;  // seconds
    // strength in world units at the deepest point (0.03 is gentle).
    static void Request(float strength);
    // The displacement now (zero when none runs).
    static glm::vec3 Offset();
    static void Reset();
};

}  // namespace host
