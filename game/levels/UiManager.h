#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

class PlayerController;

// The in-level HUD: routes the action buttons to the hero, keeps the health bar and the lift and
// throw buttons in step with the hero, toggles the pause panel with the back key and serves its buttons.
class UiManager : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> PlayerObj;
  eng::Ref<eng::GameObject> LiftObjImg;
  eng::Ref<eng::GameObject> ThrowObjImg;
  eng::Ref<eng::GameObject> SuperPowerImg, SuperPowerBgImg, StaMinaOFThePlayer, MinimapCircle;
  eng::Ref<eng::GameObject> HealthOfPlayer;
  eng::Ref<eng::GameObject> PauseObj;
  bool TempBoolForpause = false;
  bool TempBoolForLift = false;
  eng::Ref<eng::GameObject> TaskObj;

  void Start() override;
  void Update() override;
  void ButtonActions(std::string Button);

  // Named steps run by scheduled calls.
  void MakePauseBoolTrue();
  void MakePauseBoolTrue1();
  void MakeThrowTrue();
  void MakeTempTrue();
  void CheckAch();

  static void Describe(eng::ClassBuilder<UiManager>& c);

 private:
  void ShowHealth();
  void FollowLiftState();
  void BackKey();
  void LiftUp();
  void Throw();
  void Punch();
  void Kick();
  void Jump();
  void ShowTask();
  bool Holding() const;
  PlayerController* Hero() const;
};
