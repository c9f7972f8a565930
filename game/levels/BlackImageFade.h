#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Drives the story's black image from its animator: the alpha follows the current state ("Black"
// opaque, "FadeAway" from opaque to clear, "FadeToBlack" from clear to opaque) over the state's
// length, so the fade's timing lives in the animator controller.
class BlackImageFade : public eng::Behaviour {
 public:
  void LateUpdate() override;
  // The alpha for a state at a normalised time; the state's own alpha for states it does not know.
  static float AlphaOf(const std::string& state, float normalizedTime, float current);

  static void Describe(eng::ClassBuilder<BlackImageFade>&) {}
};
