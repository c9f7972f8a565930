/*
 * Runs a level's task panel and its chain of hints. Start may put the panel up; after that Update
 * handles the back key and the "Level1" hints, while ButtonActions serves the on-screen buttons.
 * Closing one popup often schedules the next by name through Invoke, so the chain is spread over
 * the close methods. Progress lives in integer prefs: "CanShowPause" is shared with UiManager, and
 * "CanShowPunchHelp" and "TempForKeyPopup" act as small step counters. The time scale is shared as
 * well, and the closing paths that undo a freeze set it back to 1.
 */
#include "levels/TaskManager.h"

#include "audio/SoundController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/tween/Tween.h"

// Empty until a Start has run, so UiManager::ShowTask tests it before use.
eng::Ref<TaskManager> TaskManager::Instance;

void TaskManager::Start() {
  Instance = this;
  TempBoolForTaskBtn = true;
  prefs().SetInt("CanShowPunchHelp", 0);
  // Arms the one-time scheduling of the key hint in Level1Hints.
  TempBool = true;
  if (TaskObjFirst) eng::Tween::MoveFrom(*TaskObjFirst, eng::TweenArgs().Y(600).Time(0.2f).EaseCurve("easeInCubic"));
  if (!ShowTask) return;
  SetControls(false, &MapObj);
  Show(BlackImg, true);
  Show(TaskObj, true);
  // Held at 0 while the panel is up; TaskClose schedules the release.
  prefs().SetInt("CanShowPause", 0);
}

void TaskManager::Update() {
  // Goes before the hints: a press that closes Homehelp writes 2 first, so Level1Hints does not
  // show it again in the same frame.
  BackKey();
  if (OnScene("Level1")) Level1Hints();
}

bool TaskManager::OnScene(const char* name) const { return scenes().GetActiveScene().name == name; }

// One panel per press, the top-most first. The back key closes the health hint without showing
// the controls again, unlike its button.
void TaskManager::BackKey() {
  if (!input().BackKeyDown()) return;
  if (IsShown(TaskObj)) return TaskClose();
  for (const Object* hint : {&MapHelp, &KeyHelp2, &KeyHelp1})
    if (IsShown(*hint)) return CloseHint(*hint);
  if (IsShown(Homehelp)) {
    // Homehelp is shown on every frame while this key is 1, so closing it without moving the key
    // on would bring it straight back.
    prefs().SetInt("TempForKeyPopup", 2);
    return CloseHint(Homehelp);
  }
  for (const Object* hint : {&TaskBtnPopup, &HealthObj})
    if (IsShown(*hint)) return CloseHint(*hint);
  if (IsShown(SuperPowerObj)) {
    ClosePanel(SuperPowerObj);
    prefs().SetInt("TempForSuperPowerPopup", 1);
  }
}

void TaskManager::Level1Hints() {
  if (IsShown(FinalCollectableKeyObject) && TempBool) {
    Invoke("ShowkeyHelp", 2.f);
    // Cleared at once, otherwise each frame of the two-second wait would schedule another hint.
    TempBool = false;
  }
  if (prefs().GetInt("CanShowPunchHelp") == 1) {
    Invoke("ShowPunch", 0.5f);
    // Moving from 1 to 2 here makes the half-second call a single one; at 3 the hint is hidden
    // again.
    prefs().SetInt("CanShowPunchHelp", 2);
  }
  if (prefs().GetInt("CanShowPunchHelp") == 3) Show(FightHelp, false);
  // Repeated every frame until the key hint moves on.
  if (prefs().GetInt("TempForKeyPopup") == 1 && Homehelp) {
    // Closing KeyObj with its button writes 1 to "TempForKeyPopup" but also restarts time and
    // schedules MakePauseTrue. Repeating these lines puts both the freeze and the pause lock back
    // on the next frame.
    prefs().SetInt("CanShowPause", 0);
    time().setTimeScale(0.f);
    Show(Homehelp, true);
  }
}

// An unwired hint is skipped whole: freezing the level behind nothing would leave no way out.
void TaskManager::OpenHint(const Object& hint) {
  if (!hint) return;
  prefs().SetInt("CanShowPause", 0);
  Show(hint, true);
  time().setTimeScale(0.f);
}

void TaskManager::CloseHint(const Object& hint) {
  time().setTimeScale(1.f);
  Show(hint, false);
  // UiManager::BackKey tests the key while it is held, so releasing the pause at once could let
  // the press that closed the hint also open the pause panel.
  Invoke("MakePauseTrue", 0.2f);
}

void TaskManager::ClosePanel(const Object& panel) {
  time().setTimeScale(1.f);
  SetControls(true, &MapObj);
  Show(BlackImg, false);
  Show(panel, false);
  Invoke("MakePauseTrue", 0.2f);
}

void TaskManager::MakeMapFalse() { Show(MapObj, false); }
void TaskManager::MakeMapTrue() { Show(MapObj, true); }

void TaskManager::StartingHelp() {
  MakeMapFalse();
  OpenHint(StartingHelpObj);
}
// These steps take no arguments because Invoke is given just a name and a delay; each one binds
// its name to one hint.
void TaskManager::ShowMapHelp() { OpenHint(MapHelp); }
void TaskManager::ShowkeyHelp() { OpenHint(KeyHelp1); }
void TaskManager::ShowkeyHelp2() { OpenHint(KeyHelp2); }
void TaskManager::ShowTaskBtnHelp() { OpenHint(TaskBtnPopup); }
// The fight hint does not pause.
void TaskManager::ShowPunch() { Show(FightHelp, true); }
void TaskManager::MakePauseTrue() { prefs().SetInt("CanShowPause", 1); }

void TaskManager::TaskClose() {
  time().setTimeScale(1.f);
  SetControls(true, &MapObj);
  Show(BlackImg, false);
  Show(TaskObj, false);
  // Every closing on "Level1" schedules the starting hint again; "Level2" only the first time.
  if (OnScene("Level1")) Invoke("StartingHelp", 0.8f);
  if (OnScene("Level2") && TempBoolForTaskBtn) {
    // Start sets the flag, so the hint comes once per start of this object, 2.5 s after the first
    // closing.
    TempBoolForTaskBtn = false;
    Invoke("ShowTaskBtnHelp", 2.5f);
  }
  Invoke("MakePauseTrue", 0.2f);
}

void TaskManager::StartingClose() {
  MakeMapTrue();
  // Played here because ButtonActions returns into this method before reaching its own click
  // sound.
  SoundController::Cue(&SoundController::PlayClickSound);
  CloseHint(StartingHelpObj);
  Invoke("ShowMapHelp", 1.5f);
  // Due one second after the map hint: 2.5 s against 1.5 s from this closing.
  Invoke("ShowkeyHelp2", 2.5f);
}

namespace {

// A close button: a hint closes by the protocol, a panel also brings the controls back; some first
// write a progress key.
struct CloseButton {
  // Compared exactly, including case: "keyHelp1" and "KeyHelp2" differ in their first letter.
  const char* name;
  // A pointer to member names the field, not an object, so the table can be constant and is
  // resolved against this in ButtonActions.
  TaskManager::Object TaskManager::*panel;
  bool hint;
  // Null means no progress key is written, and value is then ignored.
  const char* key;
  int value;
};

// The first matching row ends the search, so names must stay unique. "KeyClose" and "HomeClose"
// are two steps of one chain: the first writes 1, which makes Level1Hints open Homehelp, and the
// second writes 2, which stops it.
constexpr CloseButton kCloseButtons[] = {
    {"MapClose", &TaskManager::MapHelp, true, nullptr, 0},
    {"keyHelp1", &TaskManager::KeyHelp1, true, nullptr, 0},
    {"KeyHelp2", &TaskManager::KeyHelp2, true, nullptr, 0},
    {"HomeClose", &TaskManager::Homehelp, true, "TempForKeyPopup", 2},
    {"TaskBtnClose", &TaskManager::TaskBtnPopup, true, nullptr, 0},
    {"HealthClose", &TaskManager::HealthObj, false, nullptr, 0},
    {"KeyClose", &TaskManager::KeyObj, false, "TempForKeyPopup", 1},
    {"SuperPowerClose", &TaskManager::SuperPowerObj, false, "TempForSuperPowerPopup", 1},
    {"Level5TaskClose", &TaskManager::Level5Task, false, nullptr, 0},
};

}  // namespace

void TaskManager::ButtonActions(std::string ClickedButton) {
  if (ClickedButton == "StartingClose") return StartingClose();
  SoundController::Cue(&SoundController::PlayClickSound);
  for (const CloseButton& c : kCloseButtons) {
    if (ClickedButton != c.name) continue;
    if (c.key) prefs().SetInt(c.key, c.value);
    c.hint ? CloseHint(this->*c.panel) : ClosePanel(this->*c.panel);
    // This panel has its own camera object, which goes off with it.
    if (c.panel == &TaskManager::Level5Task) Show(Level5cam, false);
    return;
  }
  // Just hidden: the fight hint never froze time or locked the pause, so there is nothing to
  // restore.
  if (ClickedButton == "FightClose") Show(FightHelp, false);
  if (ClickedButton == "TaskClose") TaskClose();
  if (ClickedButton == "TaskClose1") CloseTaskObj(TaskObj1);
  if (ClickedButton == "TaskClose2") CloseTaskObj(TaskObj2);
}

// The extra task panels close without touching the controls.
void TaskManager::CloseTaskObj(const Object& panel) {
  // With no panel wired, time scale and pause lock stay as they are.
  if (!panel) return;
  Show(panel, false);
  time().setTimeScale(1.f);
  Invoke("MakePauseTrue", 0.2f);
}

// The method names here are the strings that Invoke is given above; a new scheduled step needs its
// entry too.
void TaskManager::Describe(eng::ClassBuilder<TaskManager>& c) {
  using T = TaskManager;
  c.Field("TaskObj", &T::TaskObj)
      .Field("HealthObj", &T::HealthObj)
      .Field("KeyObj", &T::KeyObj)
      .Field("SuperPowerObj", &T::SuperPowerObj)
      .Field("MapObj", &T::MapObj)
      .Field("Level5Task", &T::Level5Task)
      .Field("Level5cam", &T::Level5cam)
      .Field("ShowTask", &T::ShowTask)
      .Field("TaskObj1", &T::TaskObj1)
      .Field("TaskObj2", &T::TaskObj2)
      .Field("TaskObjFirst", &T::TaskObjFirst)
      .Field("MapHelp", &T::MapHelp)
      .Field("KeyHelp1", &T::KeyHelp1)
      .Field("KeyHelp2", &T::KeyHelp2)
      .Field("CollectableMap", &T::CollectableMap)
      .Field("FinalCollectableKeyObject", &T::FinalCollectableKeyObject)
      .Field("TempBool", &T::TempBool)
      .Field("FightHelp", &T::FightHelp)
      .Field("Homehelp", &T::Homehelp)
      .Field("TaskBtnPopup", &T::TaskBtnPopup)
      .Field("TempBoolForTaskBtn", &T::TempBoolForTaskBtn)
      .Field("StartingHelpObj", &T::StartingHelpObj)
      .Method("ButtonActions", &T::ButtonActions)
      .Method("MakeMapFalse", &T::MakeMapFalse)
      .Method("MakeMapTrue", &T::MakeMapTrue)
      .Method("StartingHelp", &T::StartingHelp)
      .Method("ShowMapHelp", &T::ShowMapHelp)
      .Method("ShowkeyHelp", &T::ShowkeyHelp)
      .Method("ShowkeyHelp2", &T::ShowkeyHelp2)
      .Method("ShowTaskBtnHelp", &T::ShowTaskBtnHelp)
      .Method("ShowPunch", &T::ShowPunch)
      .Method("MakePauseTrue", &T::MakePauseTrue);
  HudControls::DescribeControls(c);
}
