#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

// The figures' head and upper body, shared by every part worn on them. The head parts are centred on
// the head (0.1 above the Head bone), facing +Z; the chest parts on the chest part (0.1 above the Chest
// bone), whose front runs from 0.21 deep at the waist to 0.24 at the shoulders.
namespace modelgen::figure {

constexpr glm::vec3 kHead{0.115f, 0.13f, 0.12f};
constexpr float kWaistY = -0.18f, kShoulderY = 0.12f, kWaistDepth = 0.21f, kShoulderDepth = 0.24f;

// Where the head's surface is in front of (x, y), a little proud so features never sink in.
inline float FaceZ(float x, float y) {
  const float q = 1.f - (x / kHead.x) * (x / kHead.x) - (y / kHead.y) * (y / kHead.y);
  return kHead.z * std::sqrt(std::max(q, 0.f));
}

// The depth of the chest's front at height y (a plane: the torso tapers from shoulders to waist).
inline float ChestZ(float y) {
  return 0.5f * (kWaistDepth + (kShoulderDepth - kWaistDepth) * (y - kWaistY) / (kShoulderY - kWaistY));
}

}  // namespace modelgen::figure
