#pragma once

// One frame's decision of the autopilot: where to walk, what to press.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

struct AutopilotIntent {
  std::string why;                    // for the log: what the autopilot is after
  std::optional<glm::vec3> walkTo;    // a point in the world, reached along the navigation mesh
  float arriveWithin = 0.5f;          // close enough to stop walking
  std::optional<glm::vec3> faceTo;    // turn on the spot toward it once there
  std::vector<eng::KeyCode> keys;     // pressed this frame
  std::string tap;                    // a button tapped this frame
};
