/*
 * Keeps the camera on an orbit around a target. Turn changes the angles, LateUpdate limits the
 * pitch and builds the rotation, and Zoom settles the distance before the position is computed
 * from both. Angles and distances persist between ticks as the orbit's state, and the transform is
 * rebuilt from them.
 */
#include "hero/CameraOrbit.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"
#include "hero/PointerOverUi.h"

using eng::Mathf;

void CameraOrbit::Start() {
  const glm::vec3 e = transform().eulerAngles();
  xDeg = e.y;
  yDeg = e.x;
  currentDistance = desiredDistance = correctedDistance = distance;
}

void CameraOrbit::LateUpdate() {
  if (!target) return;
  if (!Turn()) return;
  yDeg = Mathf::ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  const glm::quat rotation = eng::Euler::ToQuat({yDeg, xDeg, 0.f});
  Zoom(time().deltaTime());
  // Zoom must run first, as it updates currentDistance. With both angles 0, a target at the
  // origin, distance 10 and targetHeight 1.7, the camera stands at (0, 1.7, -10).
  const glm::vec3 position =
      target->position() - rotation * glm::vec3(0, 0, 1) * currentDistance + glm::vec3(0, targetHeight, 0);
  transform().setRotation(rotation);
  transform().setPosition(position);
}

bool CameraOrbit::Turn() {
  const eng::Input& in = input();
  if (in.GetMouseButton(0)) {
    if (PointerOverUi::Check(*this)) return false;
    xDeg += in.GetAxis("Mouse X") * xSpeed * 0.02f;
    yDeg -= in.GetAxis("Mouse Y") * ySpeed * 0.02f;
  } else if (in.GetAxis("Vertical") != 0.f || in.GetAxis("Horizontal") != 0.f) {
    // Steering swings the camera behind the target: yaw is replaced, not added to. At
    // rotationDampening 3 and a 0.02 s frame it covers 6% of the gap.
    xDeg =
        Mathf::LerpAngle(transform().eulerAngles().y, target->eulerAngles().y, rotationDampening * time().deltaTime());
  }
  return true;
}

void CameraOrbit::Zoom(float dt) {
  // The step grows with the distance, so zoom is fine up close: scroll 0.1, a 0.02 s frame,
  // zoomRate 40 and distance 10 give 0.8, hence 9.2.
  desiredDistance -=
      input().GetAxis("Mouse ScrollWheel") * dt * static_cast<float>(zoomRate) * std::abs(desiredDistance);
  desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
  correctedDistance = desiredDistance;
  currentDistance = Mathf::Lerp(currentDistance, correctedDistance, dt * zoomDampening);
  currentDistance = Mathf::Clamp(currentDistance, minDistance, maxDistance);
}

void CameraOrbit::Describe(eng::ClassBuilder<CameraOrbit>& c) {
  c.Field("target", &CameraOrbit::target)
      .Field("targetHeight", &CameraOrbit::targetHeight)
      .Field("distance", &CameraOrbit::distance)
      .Field("maxDistance", &CameraOrbit::maxDistance)
      .Field("minDistance", &CameraOrbit::minDistance)
      .Field("xSpeed", &CameraOrbit::xSpeed)
      .Field("ySpeed", &CameraOrbit::ySpeed)
      .Field("yMinLimit", &CameraOrbit::yMinLimit)
      .Field("yMaxLimit", &CameraOrbit::yMaxLimit)
      .Field("zoomRate", &CameraOrbit::zoomRate)
      .Field("zoomDampening", &CameraOrbit::zoomDampening)
      .Field("rotationDampening", &CameraOrbit::rotationDampening);
}
