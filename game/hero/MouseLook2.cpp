/*
 * Rotates its object from pointer movement while the button is held off the UI. Update picks the
 * angles by axes; Pitch accumulates and limits the vertical one in rotationY, while yaw is read
 * back from the transform each time.
 */
#include "hero/MouseLook2.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "hero/PointerOverUi.h"

void MouseLook2::Start() {
  // Freezing is added to the constraints already set, so physics does not turn the body against
  // the look rotation.
  if (auto* body = gameObject().GetComponent<eng::Rigidbody>())
    body->constraints = body->constraints | eng::RigidbodyConstraints::FreezeRotation;
}

void MouseLook2::Update() {
  if (!input().GetMouseButton(0) || PointerOverUi::Check(*this)) return;
  const float dx = input().GetAxis("Mouse X");
  const float dy = input().GetAxis("Mouse Y");
  switch (axes) {
    case RotationAxes::MouseXAndY: {
      const float yaw = transform().localEulerAngles().y + dx * sensitivityX;
      Pitch(dy);
      // Pitch is applied negated: dy 2 at sensitivityY 5 raises rotationY by 10 and lowers the x
      // angle by 10.
      transform().setLocalEulerAngles({-rotationY, yaw, 0.f});
      break;
    }
    // A relative turn, so the present tilt is not overwritten as in the other modes.
    case RotationAxes::MouseX: transform().Rotate(glm::vec3(0, dx * sensitivityX, 0)); break;
    case RotationAxes::MouseY:
      Pitch(dy);
      transform().setLocalEulerAngles({-rotationY, transform().localEulerAngles().y, 0.f});
      break;
  }
}

void MouseLook2::Pitch(float dy) { rotationY = eng::Mathf::Clamp(rotationY + dy * sensitivityY, minimumY, maximumY); }

void MouseLook2::Describe(eng::ClassBuilder<MouseLook2>& c) {
  c.Field("axes", &MouseLook2::axes)
      .Field("sensitivityX", &MouseLook2::sensitivityX)
      .Field("sensitivityY", &MouseLook2::sensitivityY)
      .Field("minimumX", &MouseLook2::minimumX)
      .Field("maximumX", &MouseLook2::maximumX)
      .Field("minimumY", &MouseLook2::minimumY)
      .Field("maximumY", &MouseLook2::maximumY);
}
