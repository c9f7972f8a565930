/*
 * Computes one frame of a trailing camera move for the classes derived from this one, starting
 * from the camera's present pose, so the transform itself is the only state carried between
 * frames.
 */
#include "hero/FollowCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"

void FollowCamera::Follow() {
  if (!target) return;
  eng::Transform& camera = transform();
  const float dt = time().deltaTime();
  const float wantedHeading = target->eulerAngles().y;
  const float wantedHeight = target->position().y + height;
  const float heading = eng::Mathf::LerpAngle(camera.eulerAngles().y, wantedHeading, rotationDamping * dt);
  const float cameraHeight = eng::Mathf::Lerp(camera.position().y, wantedHeight, heightDamping * dt);
  const glm::quat turn = eng::Euler::ToQuat({0.f, heading, 0.f});
  glm::vec3 position = target->position() - turn * glm::vec3(0, 0, 1) * distance;
  // The eased height replaces the target's own; LookAt comes last because it needs the final
  // position.
  position.y = cameraHeight;
  camera.setPosition(position);
  camera.LookAt(*target);
}
