#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// Switches on the character the player selected, before any set-up of the scene runs.
class InstPlayer : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::GameObject>> Players;

  void Awake() override;

  static void Describe(eng::ClassBuilder<InstPlayer>& c);
};
