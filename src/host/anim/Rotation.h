// Rotation: Euler angles in the Transform's convention, for tweens and clips.
//
// Angles are degrees applied Z, then X, then Y (the rotation is Y * X * Z),
// as Transform::SetLocalEulerAngles reads them. Pure functions, any thread.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace host {

inline glm::quat EulerDegreesToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace host
