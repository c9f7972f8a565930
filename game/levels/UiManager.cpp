/*
 * Links the in-level buttons and the back key to the hero, the pause panel and the task panel.
 * Update polls prefs and the hero each frame to refresh the health bar and the lift and throw
 * buttons, while ButtonActions passes a button's name to the matching action. Prefs carry the
 * state shared with other classes, such as "LiftedTheObject" and "CanShowPause". Delayed steps run
 * by name through Invoke and reopen the two TempBool gates.
 */
#include "levels/UiManager.h"

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Image.h"
#include "hero/PlayerController.h"
#include "levels/HudControls.h"
#include "levels/LessonSteps.h"
#include "levels/TaskManager.h"
#include "screens/ScreenServices.h"

void UiManager::Start() {
  PlayerObj = Find("Player");
  prefs().SetInt("IsJump", 0);
  TempBoolForpause = TempBoolForLift = true;
  if (!prefs().HasKey("LiftAch")) prefs().SetInt("LiftAch", 0);
}

void UiManager::Update() {
  ShowHealth();
  FollowLiftState();
  // Looked up again while empty, so a hero that appears after Start is still picked up.
  if (!PlayerObj) PlayerObj = Find("Player");
  BackKey();
}

void UiManager::ShowHealth() {
  const PlayerController* hero = Hero();
  auto* bar = HealthOfPlayer ? HealthOfPlayer->GetComponent<eng::Image>() : nullptr;
  // Health 100 fills the bar (1.0) and 75 gives 0.75, so one throw, at 5 health, takes off 0.05.
  if (hero && bar) bar->setFillAmount(hero->HealthOfThePlayer * 0.01f);
}

void UiManager::FollowLiftState() {
  const bool canLift = prefs().GetInt("CanLift") == 1;
  const bool lifted = prefs().GetInt("LiftedTheObject") == 1;
  if (canLift) HudControls::Show(LiftObjImg, true);
  // The flag makes this run once per lift, so the throw button is scheduled a single time; it is
  // armed again when "LiftedTheObject" returns to 0.
  if (lifted && TempBoolForLift) {
    HudControls::Show(LiftObjImg, false);
    Invoke("MakeThrowTrue", 1.f);
    TempBoolForLift = false;
  }
  if (prefs().GetInt("LiftedTheObject") == 0) {
    HudControls::Show(ThrowObjImg, false);
    TempBoolForLift = true;
  }
  // Has to come last: with both keys at 1 the button was switched on above and is switched off
  // here in the same frame.
  if (!canLift || lifted) HudControls::Show(LiftObjImg, false);
}

// Tested while the key is held: holding it toggles the panel every half second.
void UiManager::BackKey() {
  // TaskManager holds "CanShowPause" at 0 while a hint is open, which keeps the pause panel from
  // opening over it.
  if (!input().GetKey(eng::KeyCode::Escape) || prefs().GetInt("CanShowPause") != 1 || !PauseObj) return;
  if (!PauseObj->activeSelf() && TempBoolForpause) {
    PauseObj->SetActive(true);
    TempBoolForpause = false;
    Invoke("MakePauseBoolTrue", 0.5f);
  } else if (PauseObj->activeSelf() && TempBoolForpause) {
    PauseObj->SetActive(false);
    time().setTimeScale(1.f);
    TempBoolForpause = false;
    Invoke("MakePauseBoolTrue1", 0.5f);
  }
}

// The level freezes only when the half-second lock-out after opening ends.
void UiManager::MakePauseBoolTrue() {
  TempBoolForpause = true;
  time().setTimeScale(0.f);
}

// Separate from MakePauseBoolTrue because after a close the lock-out must end without freezing
// time again.
void UiManager::MakePauseBoolTrue1() { TempBoolForpause = true; }

void UiManager::MakeThrowTrue() { HudControls::Show(ThrowObjImg, true); }

void UiManager::MakeTempTrue() {
  prefs().SetInt("TempForLiftingObj", 0);
  TempBoolForLift = true;
}

void UiManager::CheckAch() {}

// Null when there is no player object or it has no PlayerController; callers test for it.
PlayerController* UiManager::Hero() const { return PlayerObj ? PlayerObj->GetComponent<PlayerController>() : nullptr; }

// Any value but 0 counts as holding, while FollowLiftState asks for exactly 1.
bool UiManager::Holding() const { return prefs().GetInt("LiftedTheObject") != 0; }

void UiManager::ButtonActions(std::string Button) {
  struct Action {
    const char* name;
    void (UiManager::*run)();
  };
  // These names are tried before the pause buttons, and a match returns at once.
  static constexpr Action kActions[] = {{"LiftUp", &UiManager::LiftUp}, {"Throw", &UiManager::Throw},
                                        {"Punch", &UiManager::Punch},   {"Kick", &UiManager::Kick},
                                        {"Jump", &UiManager::Jump},     {"ShowTask", &UiManager::ShowTask}};
  for (const Action& a : kActions)
    if (Button == a.name) return (this->*a.run)();
  if (Button == "PauseClose") {
    HudControls::Show(PauseObj, false);
    time().setTimeScale(1.f);
  } else if (Button == "PauseHome") {
    time().setTimeScale(1.f);
    scenes().LoadScene("MenuNew");
  } else if (Button == "PauseRetry") {
    // Undoes the pause's freeze before the same scene is loaded again.
    time().setTimeScale(1.f);
    scenes().LoadScene(scenes().GetActiveScene().name);
  } else if (Button == "PauseMoreGames") {
    ScreenServices::MoreGames();
  }
}

void UiManager::LiftUp() {
  if (LessonSteps::Lifted(prefs())) {
    prefs().SetInt("LiftAch", 1);
    Invoke("CheckAch", 1.f);
  }
  if (prefs().GetInt("LiftAch") == 0) prefs().SetInt("LiftAch", 1);
  if (PlayerController* hero = Hero()) hero->LiftUpFunction();
}

// Every throw costs the hero 5 health, even with empty hands.
void UiManager::Throw() {
  LessonSteps::Thrown(prefs());
  HudControls::Show(ThrowObjImg, false);
  Invoke("MakeTempTrue", 1.f);
  if (PlayerController* hero = Hero()) {
    hero->ThrowFunction();
    hero->HealthOfThePlayer -= 5.f;
  }
}

void UiManager::Punch() {
  // Leaves before the lesson step, so a press with full hands does not count as a strike.
  if (Holding()) return;
  LessonSteps::Struck(prefs());
  PlayerController* hero = Hero();
  if (!hero) return;
  if (prefs().GetInt("PunchValue") < 100) hero->PunchFunction();
  // The key is read again after the punch: if PunchFunction takes it from 99 to 100, the same
  // press also runs the super power.
  if (prefs().GetInt("PunchValue") >= 100) hero->SuperPowerFunction();
}

void UiManager::Kick() {
  if (Holding()) return;
  LessonSteps::Struck(prefs());
  if (PlayerController* hero = Hero()) hero->KickFunction();
}

void UiManager::Jump() {
  if (Holding()) return;
  SoundController::Cue(&SoundController::PlayJumpSound);
  if (prefs().GetInt("JumpHelp") == 1) prefs().SetInt("JumpHelp", 2);
  // The jump is only requested here, through the key that Start resets to 0; the hero is not
  // called.
  prefs().SetInt("IsJump", 1);
}

// The back key must not open the pause over the task panel: its press closes the panel, and the
// pause may follow only once the panel's close has released it 0.2 s later.
void UiManager::ShowTask() {
  if (TaskManager* tasks = TaskManager::Instance.get()) tasks->MakeMapFalse();
  prefs().SetInt("CanShowPause", 0);
  // This reference is separate from TaskManager::TaskObj, which is the one TaskClose hides and the
  // back key tests, so both must be wired to the same panel.
  HudControls::Show(TaskObj, true);
  time().setTimeScale(0.f);
}

void UiManager::Describe(eng::ClassBuilder<UiManager>& c) {
  c.Field("PlayerObj", &UiManager::PlayerObj)
      .Field("LiftObjImg", &UiManager::LiftObjImg)
      .Field("ThrowObjImg", &UiManager::ThrowObjImg)
      .Field("SuperPowerImg", &UiManager::SuperPowerImg)
      .Field("SuperPowerBgImg", &UiManager::SuperPowerBgImg)
      .Field("StaMinaOFThePlayer", &UiManager::StaMinaOFThePlayer)
      .Field("MinimapCircle", &UiManager::MinimapCircle)
      .Field("HealthOfPlayer", &UiManager::HealthOfPlayer)
      .Field("PauseObj", &UiManager::PauseObj)
      .Field("TempBoolForpause", &UiManager::TempBoolForpause)
      .Field("TempBoolForLift", &UiManager::TempBoolForLift)
      .Field("TaskObj", &UiManager::TaskObj)
      .Method("ButtonActions", &UiManager::ButtonActions)
      .Method("MakePauseBoolTrue", &UiManager::MakePauseBoolTrue)
      .Method("MakePauseBoolTrue1", &UiManager::MakePauseBoolTrue1)
      .Method("MakeThrowTrue", &UiManager::MakeThrowTrue)
      .Method("MakeTempTrue", &UiManager::MakeTempTrue)
      .Method("CheckAch", &UiManager::CheckAch);
}
