#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Holds a level's place in the flow until the real level exists: Win and Lose end it the way the
// hero's level end does.
class StandInLevel : public eng::Behaviour {
 public:
  void Win();
  void Lose();

  static void Describe(eng::ClassBuilder<StandInLevel>& c);
};
