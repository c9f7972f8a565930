#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The jump, lift and throw lessons of the intro level. Each lesson freezes the level on its pop-up
// until the HUD button it teaches moves the lesson key on; the lessons only go forwards.
class IntriLevelColliderChecker : public eng::Behaviour {
 public:
  using Object = eng::Ref<eng::GameObject>;

  Object DrumsObj;
  Object PlayerObj;
  Object DrumObj;
  float DistanceFromPlayer = 0.f;
  Object JumpPopUp, LiftPopup, LiftPopup1, ThrowPopup;
  bool TempBoolForJump = true, TempBoolForLift = true, TempBoolForLift1 = true;
  Object introObj;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void ButtonActions(std::string ClickedButton);

  // Named steps run by scheduled calls.
  void CallLiftPopUp();
  void ShowThrowPopUp();
  void CallLevelComplete();

  static void Describe(eng::ClassBuilder<IntriLevelColliderChecker>& c);

 private:
  void OpenJumpLesson();
  void JumpLesson();
  void LiftAndThrowLessons();
  void Show(const Object& popUp, bool shown);
};
