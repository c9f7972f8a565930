#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The lift sensor: offers the prop in front of the hero for lifting ("CanLift").
class CheckingWhichObjToLift : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> LiftableObj;

  void Start() override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  static void Describe(eng::ClassBuilder<CheckingWhichObjToLift>& c);

 private:
  void IntroLesson();
};
