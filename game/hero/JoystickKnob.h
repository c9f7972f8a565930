#pragma once

#include <glm/glm.hpp>

namespace eng {
class Transform;
}

// The knob rule the joystick widgets share: chase a screen point inside the widget's rectangle, or
// glide back home. Both ease by frame time × 50, so the knob catches up within a few frames.
class JoystickKnob {
 public:
  // Moves `knob` towards `pointer` (screen pixels), clamped into `widget`'s rectangle, and returns the
  // knob's offset from `initPos` over the rectangle's max corner, times `k`.
  static glm::vec2 Follow(eng::Transform& widget, eng::Transform& knob, glm::vec3 initPos, glm::vec2 pointer,
                          float deltaTime, float k);
  static void Return(eng::Transform& knob, glm::vec3 initPos, float deltaTime);
};
