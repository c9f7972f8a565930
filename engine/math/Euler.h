#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

// Euler angles in degrees, applied z first, then x, then y (roll, pitch, yaw), +Z forward, +Y up.
class Euler {
 public:
  static glm::quat ToQuat(glm::vec3 degrees);
  // Angles in [0, 360).
  static glm::vec3 FromQuat(const glm::quat& q);
};

}  // namespace eng
