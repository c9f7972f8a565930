#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// A menu decoration's sound: plays when the object named "SoundChecker" passes through the trigger.
class MenuCollisonCheck : public eng::Behaviour {
 public:
  void OnTriggerEnter(eng::Collider& other) override;

  static void Describe(eng::ClassBuilder<MenuCollisonCheck>&) {}
};
