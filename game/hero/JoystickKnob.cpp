/*
 * Moves a joystick knob and measures its deflection. Follow eases in world space, clamps in the
 * widget's local space and reads the result back as a scaled offset; Return eases the local
 * position home.
 */
#include "hero/JoystickKnob.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace {

// A 0.01 s frame closes half the gap; from 0.02 s on the clamped factor is 1 and the knob lands at
// once.
constexpr float kEase = 50.f;

// A zero edge gives 0 instead of a division by zero.
float Share(float offset, float max, float k) { return max != 0.f ? offset / max * k : 0.f; }

}  // namespace

glm::vec2 JoystickKnob::Follow(eng::Transform& widget, eng::Transform& knob, glm::vec3 initPos, glm::vec2 pointer,
                               float deltaTime, float k) {
  const auto* rt = widget.gameObject().GetComponent<eng::RectTransform>();
  if (!rt) return glm::vec2(0.f);
  const glm::vec3 from = knob.position();
  const glm::vec2 eased = glm::mix(glm::vec2(from), pointer, std::clamp(deltaTime * kEase, 0.f, 1.f));
  // The rectangle is in the widget's local coordinates, so the point is converted before clamping
  // and back afterwards.
  glm::vec3 local = widget.InverseTransformPoint({eased, from.z});
  const eng::ScreenRect r = rt->rect();
  local.x = std::clamp(local.x, r.x, r.x + r.w);
  local.y = std::clamp(local.y, r.y, r.y + r.h);
  knob.setPosition(widget.TransformPoint(local));
  const glm::vec3 placed = knob.localPosition();
  return {Share(placed.x - initPos.x, r.x + r.w, k), Share(placed.y - initPos.y, r.y + r.h, k)};
}

void JoystickKnob::Return(eng::Transform& knob, glm::vec3 initPos, float deltaTime) {
  knob.setLocalPosition(glm::mix(knob.localPosition(), initPos, std::clamp(deltaTime * kEase, 0.f, 1.f)));
}
