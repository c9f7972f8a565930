/*
 * Picks the camera's target once at start, then in each late update sets distance and height from
 * the stored lift state and runs the follow step, unless free camera movement is on.
 */
#include "hero/SmoothFollow.h"

#include "engine/core/GameObject.h"
#include "engine/store/PrefStore.h"
#include "hero/CamMovementControl.h"

void SmoothFollow::Start() {
  eng::GameObject* anchor = Find("Player1Cube");
  target = anchor ? &anchor->transform() : nullptr;
}

void SmoothFollow::LateUpdate() {
  if (CamMovementControl::CanMoveFree) return;
  // Set before the follow step, so a lift or release counts in the same frame.
  ApplyFraming();
  Follow();
}

// Any other value of the key keeps the framing last chosen.
void SmoothFollow::ApplyFraming() {
  const int lifted = prefs().GetInt("LiftedTheObject");
  if (lifted == 0) {
    distance = 1.8f;
    height = 0.6f;
  } else if (lifted == 1) {
    distance = 4.f;
    height = ThrowLevel ? 3.f : 2.f;
  }
}

void SmoothFollow::Describe(eng::ClassBuilder<SmoothFollow>& c) {
  DescribeFollow(c);
  c.Field("DistanceDamping", &SmoothFollow::DistanceDamping).Field("ThrowLevel", &SmoothFollow::ThrowLevel);
}
