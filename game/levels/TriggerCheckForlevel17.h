#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The guarded volume: the first enemy to reach it blows up the helicopter, cuts away from the HUD
// and fails the level.
class TriggerCheckForlevel17 : public eng::Behaviour {
 public:
  using Object = eng::Ref<eng::GameObject>;

  Object Camera;
  Object Explosion;
  Object HudObj;
  Object MapObj;
  Object Helicopter;
  bool TempBool = true;

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void CallLevelFail();

  static void Describe(eng::ClassBuilder<TriggerCheckForlevel17>& c);
};
