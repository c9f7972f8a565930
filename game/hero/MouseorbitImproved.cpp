/*
 * Orbits a target at a fixed distance, following pointer movement without needing a button. Start
 * takes the angles from the object's rotation; LateUpdate adds the movement, limits the pitch and
 * rebuilds the whole pose.
 */
#include "hero/MouseorbitImproved.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

void MouseorbitImproved::Start() {
  const glm::vec3 e = transform().eulerAngles();
  // Yaw is the turn about the y axis and pitch the one about x, hence the crossed assignment.
  x = e.y;
  y = e.x;
  if (auto* body = gameObject().GetComponent<eng::Rigidbody>())
    body->constraints = body->constraints | eng::RigidbodyConstraints::FreezeRotation;
}

void MouseorbitImproved::LateUpdate() {
  if (!target) return;
  // Yaw also scales with distance: an axis value of 1 at speed 120 and distance 5 turns 12
  // degrees, while pitch changes by 2.4.
  x += input().GetAxis("Mouse X") * xSpeed * distance * 0.02f;
  y -= input().GetAxis("Mouse Y") * ySpeed * 0.02f;
  y = eng::Mathf::ClampAngle(y, yMinLimit, yMaxLimit);
  const glm::quat rotation = eng::Euler::ToQuat({y, x, 0.f});
  transform().setRotation(rotation);
  transform().setPosition(rotation * glm::vec3(0, 0, -distance) + target->position());
}

void MouseorbitImproved::Describe(eng::ClassBuilder<MouseorbitImproved>& c) {
  c.Field("target", &MouseorbitImproved::target)
      .Field("distance", &MouseorbitImproved::distance)
      .Field("xSpeed", &MouseorbitImproved::xSpeed)
      .Field("ySpeed", &MouseorbitImproved::ySpeed)
      .Field("yMinLimit", &MouseorbitImproved::yMinLimit)
      .Field("yMaxLimit", &MouseorbitImproved::yMaxLimit)
      .Field("distanceMin", &MouseorbitImproved::distanceMin)
      .Field("distanceMax", &MouseorbitImproved::distanceMax);
}
