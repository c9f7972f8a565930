/*
 * Performs one trailing camera step from arguments alone: it keeps no state, reads the camera's
 * present heading and height as the start of the easing, and writes the new pose back.
 */
#include "hero/FollowStep.h"

#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"

void FollowStep::Apply(eng::Transform& camera, const eng::Transform& target, float distance, float height,
                       float rotationDamping, float heightDamping, float deltaTime) {
  const float wantedHeading = target.eulerAngles().y;
  const float wantedHeight = target.position().y + height;
  // A damping of 3 with a 0.02 s step closes 6% of the heading gap.
  const float heading = eng::Mathf::LerpAngle(camera.eulerAngles().y, wantedHeading, rotationDamping * deltaTime);
  const float cameraHeight = eng::Mathf::Lerp(camera.position().y, wantedHeight, heightDamping * deltaTime);
  const glm::quat turn = eng::Euler::ToQuat({0.f, heading, 0.f});
  glm::vec3 position = target.position() - turn * glm::vec3(0, 0, 1) * distance;
  position.y = cameraHeight;
  camera.setPosition(position);
  camera.LookAt(target);
}
