/*
 * Drives the opening in three stages: `Update` moves the rig, a trigger contact reveals the
 * button, and the button's action starts play. The button depends on touching the collider named
 * "CamMovePos", not on reaching `TargetPosToMove`, so the two have to be placed to agree.
 */
#include "levels/StartingCamMove.h"

#include "audio/SoundController.h"
#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/store/PrefStore.h"
#include "screens/ScreenObjects.h"

eng::Ref<StartingCamMove> StartingCamMove::instance;

// With several rigs in a level, the last one to start is the one `instance` refers to.
void StartingCamMove::Start() { instance = this; }

void StartingCamMove::Update() {
  // Without `XPlus` or a target the rig stays where it is.
  if (!XPlus || !TargetPosToMove) return;
  // Scaling by the frame time makes `SpeedToMove` a distance per second: at speed 5, a frame of
  // 0.02 s allows a step of 0.1.
  transform().setPosition(eng::Mathf::MoveTowards(transform().position(), TargetPosToMove->transform().position(),
                                                  SpeedToMove * time().deltaTime()));
}

void StartingCamMove::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().name() == "CamMovePos") ScreenObjects::SetActive(LetsPlayBtn, true);
}

void StartingCamMove::ButtonActions(std::string ClickedBtn) {
  if (ClickedBtn != "LetsPlay") return;
  SoundController::Cue(&SoundController::LetsPlaySnd);
  prefs().SetInt("CanShowPause", 1);
  ScreenObjects::SetActive(MainButtonsObj, true);
  ScreenObjects::SetActive(MainCam, true);
  // The enemy is optional: without one, or without its controller, the rest of the hand-over still
  // runs.
  if (auto* enemy = Enemyobj ? Enemyobj->GetComponent<EnemyController>() : nullptr) enemy->PlayerWithInRange = true;
  ScreenObjects::SetActive(LetsPlayBtn, false);
  ScreenObjects::SetActive(StartingObj, false);
}

void StartingCamMove::Describe(eng::ClassBuilder<StartingCamMove>& c) {
  using S = StartingCamMove;
  c.Field("XPlus", &S::XPlus)
      .Field("XMinus", &S::XMinus)
      .Field("YPlus", &S::YPlus)
      .Field("YMinus", &S::YMinus)
      .Field("TargetPosToMove", &S::TargetPosToMove)
      .Field("SpeedToMove", &S::SpeedToMove)
      .Field("LetsPlayBtn", &S::LetsPlayBtn)
      .Field("MainButtonsObj", &S::MainButtonsObj)
      .Field("StartingObj", &S::StartingObj)
      .Field("MainCam", &S::MainCam)
      .Field("Enemyobj", &S::Enemyobj);
  c.Method("ButtonActions", &S::ButtonActions);
}
