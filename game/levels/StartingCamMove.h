#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The opening fly-over: the rig glides to its target, where the start button appears; "LetsPlay"
// hands over to the gameplay camera and the HUD and sends the first enemy in.
class StartingCamMove : public eng::Behaviour {
 public:
  using Object = eng::Ref<eng::GameObject>;

  bool XPlus = false;
  bool XMinus = false, YPlus = false, YMinus = false;
  Object TargetPosToMove;
  float SpeedToMove = 0.f;
  Object LetsPlayBtn;
  Object MainButtonsObj;
  Object StartingObj;
  Object MainCam;
  Object Enemyobj;

  static eng::Ref<StartingCamMove> instance;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void ButtonActions(std::string ClickedBtn);

  static void Describe(eng::ClassBuilder<StartingCamMove>& c);
};
