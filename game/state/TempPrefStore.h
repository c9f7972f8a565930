#pragma once

#include "engine/core/Behaviour.h"

// Placed where the level design wants the sound switches forced on and the first slot unlocked.
class TempPrefStore : public eng::Behaviour {
 public:
  void Start() override;
};
