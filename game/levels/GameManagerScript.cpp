/*
 * Checks the active scene's win condition every frame and reveals the key when it is met. Update
 * walks one table of scene names and LevelsManager a second; the names do not overlap, so a scene
 * has at most one rule. Progress comes from the static death counter, the prefs and the state of
 * wired objects, and is kept in counters and flags where true means "not done yet". Rules are
 * polled, so each step must either be guarded by such a flag or be harmless to repeat. The pop-up
 * methods form a separate chain of timed calls.
 */
#include "levels/GameManagerScript.h"

#include <array>

#include "audio/SoundController.h"
#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/tween/Tween.h"
#include "levels/VehicleDamageCount.h"
#include "screens/ScreenObjects.h"

namespace {

using Rule = void (GameManagerScript::*)();

// Pairs a scene name with the member function to run there; several names may share one function.
struct SceneRule {
  const char* scene;
  Rule rule;
};

// Sets fixed states instead of toggling, so rules may call it again on every frame.
void Flip(const eng::Ref<eng::GameObject>& open, const eng::Ref<eng::GameObject>& done) {
  ScreenObjects::SetActive(open, false);
  ScreenObjects::SetActive(done, true);
}

// A car counts as destroyed once its points run out; an unwired car or one without a counter never does.
bool Destroyed(const eng::Ref<eng::GameObject>& car) {
  const VehicleDamageCount* counter = car ? car->GetComponent<VehicleDamageCount>() : nullptr;
  return counter && counter->DamageCount <= 0;
}

}  // namespace

// Resets the progress of a previous run. The death counter is static and the prefs live outside
// this object, so neither starts afresh with a new instance.
void GameManagerScript::Start() {
  TempCount = 0;
  TempBoolFor9Level1 = TempBoolFor9Level2 = TempBoolFor9Level3 = TempBoolForKey = TempBool = TempBool1 = true;
  prefs().SetInt("CountForCarsDamaged", 0);
  TempBoolForLevel13 = true;
  prefs().SetInt("CanShowkey", 0);
  CountForLevelComplLevel9 = 0;
  TaskCompleted1 = TaskCompleted2 = true;
  NoOfTasksCompleted = 0;
  EnemyController::NoOfEnemiesDead = 0;
}

const std::string& GameManagerScript::SceneName() const { return scenes().GetActiveScene().name; }

// The frame's rules in their order; a rule whose scene is not the loaded one is skipped.
void GameManagerScript::Update() {
  static constexpr std::array<SceneRule, 4> kRules = {{{"Level7", &GameManagerScript::Level7},
                                                       {"Level9", &GameManagerScript::Level9},
                                                       {"Level13", &GameManagerScript::Level13},
                                                       {"Level17", &GameManagerScript::Level17}}};
  // Start sets this pref to 0, which keeps a key collected in an earlier level from showing the
  // destination here.
  if (prefs().GetInt("CanShowkey") == 1) ScreenObjects::SetActive(DestObj, true);
  // SceneName returns a std::string, so this compares the text and not the pointers. A scene found
  // in neither table simply has no rule.
  for (const SceneRule& r : kRules)
    if (SceneName() == r.scene) (this->*r.rule)();
  LevelsManager();
}

// "Level3" takes its second task from a health box, as "Level2" does: no other rule of that scene
// supplies one, and without it its key could never appear.
void GameManagerScript::LevelsManager() {
  static constexpr std::array<SceneRule, 9> kRules = {{{"Level1", &GameManagerScript::Level1},
                                                       {"Level2", &GameManagerScript::Level2},
                                                       {"Level3", &GameManagerScript::Level2},
                                                       {"Level11", &GameManagerScript::Level11},
                                                       {"AssistantLevel1", &GameManagerScript::AssistantLevel},
                                                       {"AssistantLevel2", &GameManagerScript::AssistantLevel},
                                                       {"AssistantLevel3", &GameManagerScript::AssistantLevel},
                                                       {"AssistantLevel4", &GameManagerScript::AssistantLevel},
                                                       {"BossLevel", &GameManagerScript::AssistantLevel}}};
  for (const SceneRule& r : kRules)
    if (SceneName() == r.scene) (this->*r.rule)();
}

// A live object that never had an EnemyController also counts as defeated, from the first frame
// on, so wire only real enemies here.
bool GameManagerScript::Defeated(const Object& enemy) {
  if (!enemy) return enemy.rawPointer() != nullptr;  // wired, and gone with its behaviour
  return enemy->GetComponent<EnemyController>() == nullptr;
}

void GameManagerScript::FlipFirstPair() { Flip(LockObj, UnLockObj); }
void GameManagerScript::FlipSecondPair() { Flip(LockObj2, UnLockObj2); }

// False for good once the key has been revealed; also false while no key is wired.
bool GameManagerScript::KeyWaiting() const { return KEyObj && TempBoolForKey; }

// Works once per level: the flag cleared at the end turns later calls into no-ops, which lets
// rules call this on every frame. Silent skips the sound, and only Detach takes the key from its
// parent.
void GameManagerScript::RevealKey(Reveal how) {
  if (!KeyWaiting()) return;
  if (how != Reveal::Silent) SoundController::Cue(&SoundController::PlaykeyAppearSound);
  // Detached before it is switched on, so an inactive parent cannot keep it hidden.
  if (how == Reveal::Detach) KEyObj->transform().SetParent(nullptr, true);
  KEyObj->SetActive(true);
  TempBoolForKey = false;
}

void GameManagerScript::Level7() {
  // Passes at the eighth death. The reset below closes this test again, so the flip is not
  // repeated on each frame.
  if (EnemyController::NoOfEnemiesDead <= 7) return;
  FlipFirstPair();
  EnemyController::NoOfEnemiesDead = 0;
}

void GameManagerScript::Level9() {
  // Each car has its own flag, because a destroyed car stays destroyed and would otherwise be
  // counted on every frame.
  if (Destroyed(Car1) && TempBoolFor9Level1) {
    TempBoolFor9Level1 = false;
    ++CountForLevelComplLevel9;
  }
  if (Destroyed(Car2) && TempBoolFor9Level2) {
    TempBoolFor9Level2 = false;
    ++CountForLevelComplLevel9;
  }
  // Both cars make up a single task: the second one brings the count to 2, and the flag lets that
  // raise NoOfTasksCompleted just once.
  if (CountForLevelComplLevel9 == 2 && TempBoolFor9Level3) {
    TempBoolFor9Level3 = false;
    ++NoOfTasksCompleted;
  }
  if (NoOfTasksCompleted == 2 && TempBoolForKey) {
    RevealKey(Reveal::Silent);
    FlipSecondPair();
    // RevealKey leaves the flag set when no key is wired; clearing it here makes the marker flip a
    // one-time step in that case too.
    TempBoolForKey = false;
  }
}

void GameManagerScript::Level13() {
  // Needs a count of exactly 1, and the flag stops the rule from running again while the pref
  // keeps that value.
  if (prefs().GetInt("CountForCarsDamaged") != 1 || !TempBoolForLevel13) return;
  FlipFirstPair();
  RevealKey(Reveal::Detach);
  TempBoolForLevel13 = false;
}

void GameManagerScript::Level17() {
  // Passes from the seventh death on. The counter is not reset, so the lines below run every
  // frame, relying on the flip being repeatable and on RevealKey's own guard.
  if (EnemyController::NoOfEnemiesDead <= 6) return;
  FlipFirstPair();
  RevealKey(Reveal::Detach);
}

void GameManagerScript::Level1() {
  // The third death completes the level's only task, so the key comes without counting tasks.
  if (EnemyController::NoOfEnemiesDead <= 2 || !TaskCompleted1) return;
  RevealKey(Reveal::Detach);
  TaskCompleted1 = false;
}

// Both tasks are checked before the key, so it appears in the same frame as the second task,
// whichever is finished last.
void GameManagerScript::Level2() {
  FirstTaskByDeaths();
  SecondTaskByHealthBox();
  KeyAfterTwoTasks();
}

void GameManagerScript::FirstTaskByDeaths() {
  // Passes at the fifth death; the flag keeps the sixth from counting as another task.
  if (EnemyController::NoOfEnemiesDead <= 4 || !TaskCompleted1) return;
  TaskCompleted1 = false;
  ++NoOfTasksCompleted;
  FlipFirstPair();
}

void GameManagerScript::SecondTaskByHealthBox() {
  // One collected box is enough, and further boxes add nothing once the flag is cleared.
  if (prefs().GetInt("NoOfHealthBoxexCollected") <= 0 || !TaskCompleted2) return;
  ++NoOfTasksCompleted;
  FlipSecondPair();
  TaskCompleted2 = false;
}

void GameManagerScript::KeyAfterTwoTasks() {
  // The count stays at 2 afterwards, so this calls RevealKey on every later frame, where it does
  // nothing.
  if (NoOfTasksCompleted == 2) RevealKey(Reveal::Detach);
}

void GameManagerScript::Level11() {
  // Separate flags let the two enemies fall in any order, or in the same frame, and still count
  // once each.
  if (Defeated(RedShirtGuy1) && TempBool) {
    TempBool = false;
    ++TempCount;
  }
  if (Defeated(RedShirtGuy2) && TempBool1) {
    TempBool1 = false;
    ++TempCount;
  }
  if (TempCount != 2) return;
  RevealKey(Reveal::InPlace);
  FlipSecondPair();
}

// Has no flag of its own: after the defeat it repeats each frame, which changes nothing further.
void GameManagerScript::AssistantLevel() {
  if (!Defeated(Assistant)) return;
  RevealKey(Reveal::InPlace);
  FlipFirstPair();
}

// First step of the pop-up chain. The done marker and the close button follow after 0.6 s, when
// the 0.35 s scaling is over, and the freeze comes 0.4 s later, 1 s after the start.
void GameManagerScript::CallFirstTaskCompleteLevel1() {
  ScreenObjects::SetActive(TextObj, false);
  ScreenObjects::SetActive(FirstPopUpObj, true);
  ScreenObjects::SetActive(CloseBtn, false);
  ScreenObjects::SetActive(LockObj, false);
  if (PopUpFrame)
    eng::Tween::ScaleFrom(*PopUpFrame,
                          eng::TweenArgs().X(0.2f).Y(0.2f).Time(0.35f).EaseCurve(eng::EaseType::EaseInCubic));
  Invoke("CallUnlockObj", 0.6f);
}

void GameManagerScript::CallUnlockObj() {
  ScreenObjects::SetActive(TextObj, true);
  ScreenObjects::SetActive(UnLockObj, true);
  ScreenObjects::SetActive(CloseBtn, true);
  Invoke("MakeTimeScaleZero", 0.4f);
}

// Stops game time until CloseFirstPopUp sets the scale back to 1.
void GameManagerScript::MakeTimeScaleZero() { time().setTimeScale(0.f); }

// The first-task pop-up's close button.
void GameManagerScript::CloseFirstPopUp() {
  ScreenObjects::SetActive(FirstPopUpObj, false);
  time().setTimeScale(1.f);
}

// The flip does not wait for the bounce.
void GameManagerScript::CallFunction() {
  // Without a frame only the animation is dropped; the markers still flip.
  if (PopUpFrame)
    eng::Tween::ScaleFrom(*PopUpFrame,
                          eng::TweenArgs().X(0.2f).Y(0.2f).Time(0.5f).EaseCurve(eng::EaseType::EaseInBounce));
  FlipFirstPair();
}

void GameManagerScript::Describe(eng::ClassBuilder<GameManagerScript>& c) {
  using G = GameManagerScript;
  c.Field("EnemyObject", &G::EnemyObject)
      .Field("DestObj", &G::DestObj)
      .Field("FinalDestObj", &G::FinalDestObj)
      .Field("KEyObj", &G::KEyObj)
      .Field("CountForLevelComplete", &G::CountForLevelComplete)
      .Field("Enemy1", &G::Enemy1)
      .Field("Car1", &G::Car1)
      .Field("Car2", &G::Car2)
      .Field("Car3", &G::Car3)
      .Field("CountForLevelComplLevel9", &G::CountForLevelComplLevel9)
      .Field("SecondCarObj1", &G::SecondCarObj1)
      .Field("SecondCarObj2", &G::SecondCarObj2)
      .Field("TempBoolForLevel13", &G::TempBoolForLevel13)
      .Field("TaskCompleted1", &G::TaskCompleted1)
      .Field("TaskCompleted2", &G::TaskCompleted2)
      .Field("FirstPopUpObj", &G::FirstPopUpObj)
      .Field("PopUpFrame", &G::PopUpFrame)
      .Field("CloseBtn", &G::CloseBtn)
      .Field("TextObj", &G::TextObj)
      .Field("LockObj", &G::LockObj)
      .Field("UnLockObj", &G::UnLockObj)
      .Field("LockObj2", &G::LockObj2)
      .Field("UnLockObj2", &G::UnLockObj2)
      .Field("NoOfTasksCompleted", &G::NoOfTasksCompleted)
      .Field("RedShirtGuy1", &G::RedShirtGuy1)
      .Field("RedShirtGuy2", &G::RedShirtGuy2)
      .Field("TempCount", &G::TempCount)
      .Field("TempBool", &G::TempBool)
      .Field("TempBool1", &G::TempBool1)
      .Field("Assistant", &G::Assistant)
      .Field("TempBoolFor9Level1", &G::TempBoolFor9Level1)
      .Field("TempBoolFor9Level2", &G::TempBoolFor9Level2)
      .Field("TempBoolFor9Level3", &G::TempBoolFor9Level3)
      .Field("TempBoolForKey", &G::TempBoolForKey);
  // CallUnlockObj and MakeTimeScaleZero are also named by string in the Invoke calls above, so a
  // rename has to change both places.
  c.Method("LevelsManager", &G::LevelsManager)
      .Method("CallFirstTaskCompleteLevel1", &G::CallFirstTaskCompleteLevel1)
      .Method("CallFunction", &G::CallFunction)
      .Method("CallUnlockObj", &G::CallUnlockObj)
      .Method("MakeTimeScaleZero", &G::MakeTimeScaleZero)
      .Method("CloseFirstPopUp", &G::CloseFirstPopUp)
      .Method("FlipFirstPair", &G::FlipFirstPair)
      .Method("FlipSecondPair", &G::FlipSecondPair);
}
