#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class Text;
struct Touch;
}  // namespace eng

// Watches the upper-right quarter of the screen for one camera finger and publishes its drag.
class CamMovementControl : public eng::Behaviour {
 public:
  float xdiff = 0.f;
  float ydiff = 0.f;
  float initx = 0.f;
  float inity = 0.f;
  int TouchId = -1;
  int TempTouch = -1;
  int temptouchid1 = -1;
  int temptouchid = -1;
  eng::Ref<eng::Text> Touch1;
  static float offset;
  static float offset1;
  static bool CanMoveFree;

  void Start() override;
  void Update() override;

  static void Describe(eng::ClassBuilder<CamMovementControl>& c);

 private:
  void Track(const eng::Touch& touch);
  void Show(const char* text);
};
