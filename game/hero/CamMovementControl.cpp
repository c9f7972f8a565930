/*
 * Follows one finger at a time and publishes its latest movement, scaled by 0.15, in the static
 * `offset` and `offset1`. Update feeds every touch to Track, which recognises the finger by
 * `temptouchid`; -1 means none is held.
 */
#include "hero/CamMovementControl.h"

#include "engine/input/Input.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Text.h"

float CamMovementControl::offset = 0.f;
float CamMovementControl::offset1 = 0.f;
bool CamMovementControl::CanMoveFree = false;

void CamMovementControl::Start() {
  CanMoveFree = false;
  TouchId = -1;
  TempTouch = -1;
  prefs().SetInt("IsUsingFreeeCam", 0);
}

void CamMovementControl::Update() {
  for (const eng::Touch& t : input().touches()) Track(t);
}

void CamMovementControl::Track(const eng::Touch& t) {
  const glm::vec2 screen = glm::vec2(input().screenSize());
  // Only the starting point must lie in this quarter; the drag may leave it. A new touch beginning
  // here takes over from the current finger.
  if (t.phase == eng::TouchPhase::Began && t.position.x > screen.x / 2.f && t.position.y > screen.y / 2.f) {
    Show("begin");
    temptouchid = t.fingerId;
    initx = t.position.x;
    inity = t.position.y;
  }
  if (t.phase == eng::TouchPhase::Ended && t.fingerId == temptouchid) {
    Show("End");
    temptouchid = -1;
    // Release leaves a hundredth of the last movement instead of zero: 3 becomes 0.03.
    offset *= 0.01f;
    offset1 *= 0.01f;
  } else if (t.fingerId == temptouchid) {
    Show("Moving");
    // Movement is measured from the previous report, not from the start: 1500 to 1520 gives 20, so
    // an offset of 3. A touch that has just begun also gets here, with a difference of 0, which
    // clears the remainder of the last drag.
    xdiff = t.position.x - initx;
    initx = t.position.x;
    offset = xdiff * 0.15f;
    ydiff = t.position.y - inity;
    inity = t.position.y;
    offset1 = ydiff * 0.15f;
  }
}

void CamMovementControl::Show(const char* text) {
  if (Touch1) Touch1->setText(text);
}

void CamMovementControl::Describe(eng::ClassBuilder<CamMovementControl>& c) {
  c.Field("TouchId", &CamMovementControl::TouchId)
      .Field("TempTouch", &CamMovementControl::TempTouch)
      .Field("temptouchid1", &CamMovementControl::temptouchid1)
      .Field("temptouchid", &CamMovementControl::temptouchid)
      .Field("Touch1", &CamMovementControl::Touch1)
      .Static("offset", &CamMovementControl::offset)
      .Static("offset1", &CamMovementControl::offset1)
      .Static("CanMoveFree", &CamMovementControl::CanMoveFree);
}
