// Rotation: Euler angles in the Transform's convention, for tweens and clips.
//
// Angles are degrees applied Z, then X, then Y (the rotation is Y * X * Z),
// as Transform::SetLocalEulerAngles reads them. Pure functions, any thread.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace host {

inline glm::quat EulerDegreesToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // An axis turned by 0 is the identity and drops out of the product (most
    // clips turn about one axis, and each turn costs a sine and a cosine).
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    bool any = false;
    auto turn = [&](float angle, const glm::vec3& axis) {
        if (angle == 0.0f) return;
        const glm::quat t = glm::angleAxis(angle, axis);
        q = any ? q * t : t;
        any = true;
    };
    turn(r.y, glm::vec3(0, 1, 0));
    turn(r.x, glm::vec3(1, 0, 0));
    turn(r.z, glm::vec3(0, 0, 1));
    return q;
}

}  // namespace host
