/*
 * Runs the hero frame by frame: Update checks for death, caps health, fills the super-power meter,
 * publishes whether an attack is playing and reads the desktop keys. Buttons and keys lead to
 * numbered animator states through ComboStep, and the state playing on layer 0 then tells the
 * contact handler whether a touch is a strike. Follow-up work is scheduled by name with Invoke,
 * and boolean gates stay shut until a scheduled step reopens them. Prefs hold the meter, the
 * attack lock and the popup flags, so Start resets them before the first Update.
 */
#include "hero/PlayerController.h"

#include "audio/SoundController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Euler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hero/CheckingWhichObjToLift.h"
#include "hero/HeroPeers.h"
#include "hero/MoveChar.h"
#include "hero/NewTouch.h"
#include "levels/LessonSteps.h"
#include "levels/StartingCamMove.h"
#include "services/PluginManager.h"

eng::Ref<PlayerController> PlayerController::Instance;

// Fetched here because Start needs the animator in AssignAnimator.
void PlayerController::Awake() { m_Animator = gameObject().GetComponent<eng::Animator>(); }

void PlayerController::Start() {
  // Arms CheckDeath, which ignores zero health while this is false.
  LevelFailHealthBool = true;
  Instance = this;
  TempBoolForDestruction = TempBoolForSound = true;
  PunchingValue = KickValue = 0;
  CanClickKick = true;
  TempBoolForHit = true;
  ResetLevelKeys();
  // Together with the PunchValue of 0 set just above, this makes the first CheckMeter start the
  // fill.
  TempForMakingSuperPunch = true;
  prefs().SetInt("TempForKeyPopup", 0);
  prefs().SetInt("TempForSuperPowerPopup", 0);
  prefs().SetInt("NoOfHealthBoxexCollected", 0);
  AssignAnimator();
}

void PlayerController::ResetLevelKeys() {
  eng::PrefStore& p = prefs();
  // 0 means attacking is allowed; any other value blocks punches, kicks and the super power.
  p.SetInt("CanAttack", 0);
  p.SetInt("PlayerAttacking", 0);
  p.SetInt("LiftedTheObject", 0);
  p.SetInt("PunchValue", 0);
  p.SetInt("HaveTheExplosion", 0);
  p.SetInt("StrengthOfPlayer", 100);
  p.SetInt("CanShowkey", 0);
}

void PlayerController::Update() {
  CheckDeath();
  // Pickups add health without a limit, so the cap is applied here: 90 plus a health box's 30
  // stays at 120 until the next frame brings it down to 100.
  if (HealthOfThePlayer >= 100.f) HealthOfThePlayer = 100.f;
  CheckMeter();
  // Every base state except Grounded counts as attacking, and so does a missing animator, because
  // BaseStateIs then returns false.
  prefs().SetInt("PlayerAttacking", BaseStateIs("Grounded") ? 0 : 1);
  KeyboardShortcuts();
  if (m_ReleasedProp) ReleasedPropClear();
}

void PlayerController::CheckDeath() {
  // Health stays at zero on the following frames, so the flag makes one death run only once.
  // SaveMe's delayed step sets it again.
  if (HealthOfThePlayer > 0.f || !LevelFailHealthBool) return;
  if (HudObj) {
    NewTouch::Recentre();
    HudObj->SetActive(false);
  }
  // Done outside the branch as well, so the stick is released even where no HUD is wired.
  NewTouch::Recentre();
  SetInt("DeadValue", 1);
  Invoke("CallLevelFail", 3.1f);
  LevelFailHealthBool = false;
}

// The meter is never capped; in "IntroLevel" its fill is never cancelled.
void PlayerController::CheckMeter() {
  // TempForMakingSuperPunch is true while no fill is scheduled, so the repeat starts once and not
  // on every frame at zero. With a step of 30 the ticks give 30, 60, 90 and 120; at 120 the fill
  // is cancelled and the flag is set again, ready for the meter to be spent.
  const int meter = prefs().GetInt("PunchValue");
  if (meter <= 0 && TempForMakingSuperPunch) {
    InvokeRepeating("MakeSuperPunch", 0.f, 1.f);
    TempForMakingSuperPunch = false;
  }
  if (meter < 100 || TempForMakingSuperPunch || scenes().GetActiveScene().name == "IntroLevel") return;
  CancelInvoke("MakeSuperPunch");
  TempForMakingSuperPunch = true;
  if (SuperPowerObj && prefs().GetInt("TempForSuperPowerPopup") == 0) {
    prefs().SetInt("CanShowPause", 0);
    SuperPowerObj->SetActive(true);
    time().setTimeScale(0.f);
  }
}

void PlayerController::MakeSuperPunch() {
  // CanIncreasePower works in reverse: true holds the meter where it is, while the repeat itself
  // keeps ticking.
  if (!CanIncreasePower) prefs().SetInt("PunchValue", prefs().GetInt("PunchValue") + TimeToIncreasePower);
}

// The desktop stand-ins for the HUD's buttons (Space, the jump, is read by the mover). Z and X are
// bare combo steps and C and V skip the buttons' extras; F is the punch button with a full meter.
// Each moves the intro's lessons on as its button does, so a lesson never waits for a button not used.
void PlayerController::KeyboardShortcuts() {
  // Pairs a key with the method it runs, so a new shortcut needs only a new row. The loop does not
  // stop at a match: two keys pressed in the same frame both act, in table order.
  struct Shortcut {
    eng::KeyCode key;
    void (PlayerController::*action)();
  };
  static constexpr Shortcut kShortcuts[] = {{eng::KeyCode::Z, &PlayerController::PunchKey},
                                            {eng::KeyCode::X, &PlayerController::KickKey},
                                            {eng::KeyCode::C, &PlayerController::LiftKey},
                                            {eng::KeyCode::V, &PlayerController::ThrowKey},
                                            {eng::KeyCode::F, &PlayerController::SuperPowerKey},
                                            {eng::KeyCode::T, &PlayerController::TaskKey}};
  for (const Shortcut& s : kShortcuts)
    if (input().GetKeyDown(s.key)) (this->*s.action)();
}

// The punch and kick buttons count for the fight lesson only with empty hands; so do the keys.
void PlayerController::PunchKey() {
  // The lesson is told before the CanAttack test, so a press counts even while attacking is
  // locked. CanClickKick is not consulted here, so the key has no cool-down.
  if (prefs().GetInt("LiftedTheObject") == 0) LessonSteps::Struck(prefs());
  if (prefs().GetInt("CanAttack") == 0) ComboStep(PunchingValue, "Punch", 4);
}

void PlayerController::KickKey() {
  if (prefs().GetInt("LiftedTheObject") == 0) LessonSteps::Struck(prefs());
  // Unlike KickFunction, this path does not switch the leg colliders on.
  if (prefs().GetInt("CanAttack") == 0) ComboStep(KickValue, "Kick", 2);
}

void PlayerController::LiftKey() {
  // TakeProp is called only when CanLift is 1, and its result decides whether the lesson moves on
  // and the follow-up step is scheduled.
  if (prefs().GetInt("CanLift") != 1 || !TakeProp()) return;
  LessonSteps::Lifted(prefs());
  Invoke("Test", 1.4f);
}

void PlayerController::ThrowKey() {
  if (StartThrow()) LessonSteps::Thrown(prefs());
}

// As the HUD's punch button, only with empty hands.
void PlayerController::SuperPowerKey() {
  if (prefs().GetInt("LiftedTheObject") != 0) return;
  // Counts for the lesson even when SuperPowerFunction then refuses because the meter is short.
  LessonSteps::Struck(prefs());
  SuperPowerFunction();
}

// The desktop's task key presses the HUD's task button, so it goes through the button's own wiring.
void PlayerController::TaskKey() {
  eng::GameObject* button = Find("ShowTask");
  // A button under an inactive parent is ignored too, so the key cannot press what the player
  // cannot see.
  if (!button || !button->activeInHierarchy()) return;
  if (auto* b = button->GetComponent<eng::Button>()) b->Press();
}

// A press in the first half of the current clip replays the move; a later one advances the combo.
void PlayerController::ComboStep(int& counter, std::string_view prefix, int wrap) {
  // With a wrap of 4, late presses raise the counter through 1, 2, 3, 4 and 5; Punch5 still plays,
  // and only then does the counter return to 0, so the next late press starts at Punch1. A wrap of
  // 2 runs Kick1 to Kick3 in the same way. The reset must come after the cross-fade, or the last
  // move would never play.
  if (m_Animator && m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.5f) ++counter;
  // Moves are numbered from 1: a press early in a clip before any move has nothing to replay.
  if (counter > 0) CrossFade(std::string(prefix) + std::to_string(counter));
  if (counter > wrap) counter = 0;
}

bool PlayerController::BaseStateIs(std::string_view name) const {
  return m_Animator && m_Animator->GetCurrentAnimatorStateInfo(0).IsName(name);
}

// Both ends are included: "Punch", 1, 5 covers Punch1 to Punch5.
bool PlayerController::BaseStateIn(std::string_view prefix, int first, int last) const {
  for (int i = first; i <= last; ++i)
    if (BaseStateIs(std::string(prefix) + std::to_string(i))) return true;
  return false;
}

// These ranges must follow ComboStep, whose highest move is one above the wrap it is given: 5 for
// punches and 3 for kicks.
bool PlayerController::Striking() const { return BaseStateIn("Punch", 1, 5) || Kicking(); }
bool PlayerController::Kicking() const { return BaseStateIn("Kick", 1, 3); }

void PlayerController::CrossFade(const std::string& state) {
  // Plays on layer 0, the same layer that BaseStateIs and ComboStep read back.
  if (m_Animator) m_Animator->CrossFade(state, 0.25f, 0);
}

void PlayerController::SetInt(std::string_view parameter, int value) {
  if (m_Animator) m_Animator->SetInteger(parameter, value);
}

void PlayerController::SetCarryWeight(float weight) {
  // Layer 1 is the second layer, so a controller with a single layer is left alone.
  if (m_Animator && m_Animator->layerCount() > 1) m_Animator->SetLayerWeight(1, weight);
}

void PlayerController::PunchFunction() {
  // CanClickKick is shared by the punch, kick and super-power buttons, so a cool-down started by
  // one holds back all three.
  if (prefs().GetInt("CanAttack") != 0 || !CanClickKick) return;
  ComboStep(PunchingValue, "Punch", 4);
  CanClickKick = false;
  Invoke("MakeCanClickKickTrue", 0.2f);
  const int n = prefs().GetInt("SelectedChar");
  // The punch is already under way here; a character number outside 1 to 9 loses only the weapon
  // sound. For character 3 the key read next is Player3SelectedWeaponNo.
  if (n < 1 || n > 9) return;
  if (prefs().GetInt("Player" + std::to_string(n) + "SelectedWeaponNo") > 0)
    SoundController::Cue(&SoundController::WeaponSwig);
}

void PlayerController::KickFunction() {
  if (prefs().GetInt("CanAttack") != 0 || !CanClickKick) return;
  // Switches the leg boxes on for the length of the kick; the step scheduled below switches them
  // off when the cool-down ends, 1.1 seconds later.
  SetLegs(true);
  ComboStep(KickValue, "Kick", 2);
  CanClickKick = false;
  Invoke("MakeCanClickKickTrue", 1.1f);
}

void PlayerController::MakeCanClickKickTrue() {
  CanClickKick = true;
  // This step also ends the punch and super-power cool-downs, so the legs are off after any of the
  // three.
  SetLegs(false);
}

void PlayerController::SetLegs(bool enabled) {
  for (const auto& leg : {RightLeg, LeftLeg})
    if (leg)
      if (auto* box = leg->GetComponent<eng::BoxCollider>()) box->setEnabled(enabled);
}

void PlayerController::SuperPowerFunction() {
  if (prefs().GetInt("CanAttack") != 0 || !CanClickKick || prefs().GetInt("PunchValue") < 100) return;
  // Counted from the press: the effect appears at 0.35 seconds, the crater at 0.5, attacks are
  // allowed again at 0.8, the effect goes at 1.6 (0.35 plus the 1.25 set in SuperPowerEffect1) and
  // NormalFall is set at 2.5.
  Invoke("SuperPowerEffect1", 0.35f);
  Invoke("SuperPowerEffect3", 0.5f);
  CrossFade("SuperPower");
  Invoke("FallFunction", 2.5f);
  CanClickKick = false;
  Invoke("MakeCanClickKickTrue", 0.8f);
  // Spends the whole meter, including anything above 100. CheckMeter starts a new fill when it
  // next reads 0; in "IntroLevel" the old repeat simply carries on.
  prefs().SetInt("PunchValue", 0);
}

void PlayerController::SuperPowerEffect1() {
  if (SuperPowerEffect) SuperPowerEffect->SetActive(true);
  Invoke("SuperPowerEffect2", 1.25f);
}

void PlayerController::SuperPowerEffect2() {
  if (SuperPowerEffect) SuperPowerEffect->SetActive(false);
}

// A ground crater decal; it stays for the rest of the level.
void PlayerController::SuperPowerEffect3() {
  // Only x and z follow the hero; the height is fixed, so the crater does not float if the hero is
  // off the ground. The quarter turn about x lays it flat.
  const glm::vec3 p = transform().position();
  SpawnEffect("CraterMobile", {p.x, 0.46f, p.z}, eng::Euler::ToQuat({90.f, 0.f, 0.f}), false);
}

void PlayerController::SpawnEffect(std::string_view name, glm::vec3 position, glm::quat rotation, bool attach) {
  // An effect whose prefab does not exist is skipped silently, so callers need no check of their
  // own.
  if (!resources().HasPrefab(name)) return;
  eng::GameObject* effect = Instantiate(resources().LoadPrefab(name), position, rotation);
  // The effect keeps its world position when it becomes the hero's child and moves with the hero
  // from then on.
  if (effect && attach) effect->transform().SetParent(&transform(), true);
}

void PlayerController::FallFunction() { prefs().SetInt("NormalFall", 1); }

void PlayerController::AwardDestruction(int amount) {
  // An award of 10 shuts the destruction gate itself and reopens it after a second. Any other
  // amount leaves the gate alone, so the caller must shut it, as CarBlasted does for 100.
  if (amount == 10) {
    TempBoolForDestruction = false;
    CountForDestrruction += 10;
    Invoke("MakeDestructionTrue", 1.f);
    if (PlusAmount) PlusAmount->SetActive(true);
  } else {
    CountForDestrruction += amount;
    if (PlusAmount1) PlusAmount1->SetActive(true);
  }
  Invoke("MakePlusAmountFalse", 1.f);
}

void PlayerController::MakeDestructionTrue() { TempBoolForDestruction = true; }

// The label follows the score only in scenes that wire the "+10" badge.
void PlayerController::MakePlusAmountFalse() {
  if (PlusAmount1) PlusAmount1->SetActive(false);
  if (!PlusAmount) return;
  PlusAmount->SetActive(false);
  // The label shows the score times 100: a count of 110 reads $11000.
  if (DestroyedAmount) DestroyedAmount->setText("$" + std::to_string(CountForDestrruction * 100));
}

// The main buttons are the opening camera's; a level without the fly-over has none to hide.
eng::GameObject* PlayerController::MainButtons() {
  return StartingCamMove::instance ? StartingCamMove::instance->MainButtonsObj.get() : nullptr;
}

void PlayerController::CallLevelFail() {
  // Without a panel to offer the revive, the ad is skipped as well.
  if (!SaveMeObj) return;
  if (PluginManager::Instance) PluginManager::Instance->ShowLevelFailedInterstitialAd();
  SaveMeObj->SetActive(true);
  if (eng::GameObject* buttons = MainButtons()) buttons->SetActive(false);
}

void PlayerController::SaveMe() {
  if (SaveMeObj) {
    SaveMeObj->SetActive(false);
    if (eng::GameObject* buttons = MainButtons()) buttons->SetActive(true);
  }
  // Health rises at once, but the death check stays off for 2 more seconds. If health is at zero
  // when the flag returns, the next Update treats it as a new death.
  HealthOfThePlayer = 50.f;
  if (HudObj) HudObj->SetActive(true);
  SetInt("DeadValue", 2);
  Invoke("MakeLevelFAilBoolTrue", 2.f);
}

void PlayerController::MakeLevelFAilBoolTrue() { LevelFailHealthBool = true; }

void PlayerController::CallLevelComplete() { scenes().LoadScene("Levelcomplete"); }

void PlayerController::MakeTaskTrue() {
  if (Level5TaskObj) Level5TaskObj->SetActive(true);
  time().setTimeScale(0.f);
}

void PlayerController::ShowTask() {
  if (ExclamObj) ExclamObj->SetActive(false);
  // Leaves before time is stopped when no panel is wired, so the game does not freeze with nothing
  // to show.
  if (!TaskObj1) return;
  TaskObj1->SetActive(true);
  time().setTimeScale(0.f);
}

void PlayerController::ShowTask1() {
  if (ExclamObj) ExclamObj->SetActive(false);
  if (!TaskObj2) return;
  TaskObj2->SetActive(true);
  time().setTimeScale(0.f);
}

// The explosion stays where it is while the car it hung on goes.
void PlayerController::CallExplosion() {
  if (!Level3CarExplosion) return;
  Level3CarExplosion->SetActive(true);
  // The parent must be read before the explosion is detached, and the detaching must come before
  // the car is switched off, or the explosion would vanish with it.
  eng::Transform* car = Level3CarExplosion->transform().parent();
  Level3CarExplosion->transform().SetParent(nullptr, true);
  if (car) car->gameObject().SetActive(false);
}

void PlayerController::MakeTempBoolTrue() { TempBoolForHit = true; }
void PlayerController::MakeSoundBoolTrue() { TempBoolForSound = true; }

// Character 1 takes its armed set for any non-zero flag; the others only for exactly 0 or 1.
void PlayerController::AssignAnimator() {
  // Character 3 gets Player3Animator for a flag of 0 and Player3AnimatorWeapon for 1. A flag of 2
  // leaves character 3's current controller in place, while character 1 would take the armed one.
  const int n = prefs().GetInt("SelectedChar");
  if (n < 1 || n > 9 || !m_Animator) return;
  const std::string base = "Player" + std::to_string(n) + "Animator";
  const int armed = prefs().GetInt("IsPlayer" + std::to_string(n) + "SelectedWeapon");
  if (n == 1 || armed == 0 || armed == 1) m_Animator->setRuntimeController(armed != 0 ? base + "Weapon" : base);
}

// Registers fields and methods under string names. The odd spellings, such as
// CountForDestrruction, are part of those names, so a rename must reach whatever uses the string.
void PlayerController::Describe(eng::ClassBuilder<PlayerController>& c) {
  c.Field("HealthOfThePlayer", &PlayerController::HealthOfThePlayer)
      .Field("LiftObjRef", &PlayerController::LiftObjRef)
      .Field("LiftObjPos", &PlayerController::LiftObjPos)
      .Field("RightLeg", &PlayerController::RightLeg)
      .Field("LeftLeg", &PlayerController::LeftLeg)
      .Field("StaminaOfThePlayer", &PlayerController::StaminaOfThePlayer)
      .Field("CanIncreasePower", &PlayerController::CanIncreasePower)
      .Field("TimeToIncreasePower", &PlayerController::TimeToIncreasePower)
      .Field("IsDestructionLevel", &PlayerController::IsDestructionLevel)
      .Field("CountForDestrruction", &PlayerController::CountForDestrruction)
      .Field("Throwlevel", &PlayerController::Throwlevel)
      .Field("SuperPowerEffect", &PlayerController::SuperPowerEffect)
      .Field("FinalPosObj", &PlayerController::FinalPosObj)
      .Field("HealthObj", &PlayerController::HealthObj)
      .Field("SuperPowerObj", &PlayerController::SuperPowerObj)
      .Field("Level5TaskObj", &PlayerController::Level5TaskObj)
      .Field("Level5Cam", &PlayerController::Level5Cam)
      .Field("PlusAmount", &PlayerController::PlusAmount)
      .Field("PlusAmount1", &PlayerController::PlusAmount1)
      .Field("DestroyedAmount", &PlayerController::DestroyedAmount)
      .Field("TaskObj1", &PlayerController::TaskObj1)
      .Field("TaskObj2", &PlayerController::TaskObj2)
      .Field("Level3CarExplosion", &PlayerController::Level3CarExplosion)
      .Field("HudObj", &PlayerController::HudObj)
      .Field("IsIntroLevel", &PlayerController::IsIntroLevel)
      .Field("SaveMeObj", &PlayerController::SaveMeObj)
      .Field("ExclamObj", &PlayerController::ExclamObj);
  // Every name this class passes to Invoke or InvokeRepeating is registered in this list. The
  // compiler cannot check those strings, so a renamed step must be changed both here and where it
  // is scheduled.
  c.Method("PunchFunction", &PlayerController::PunchFunction)
      .Method("KickFunction", &PlayerController::KickFunction)
      .Method("SuperPowerFunction", &PlayerController::SuperPowerFunction)
      .Method("LiftUpFunction", &PlayerController::LiftUpFunction)
      .Method("ThrowFunction", &PlayerController::ThrowFunction)
      .Method("SaveMe", &PlayerController::SaveMe)
      .Method("ShowTask", &PlayerController::ShowTask)
      .Method("ShowTask1", &PlayerController::ShowTask1)
      .Method("CallExplosion", &PlayerController::CallExplosion)
      .Method("MakeSuperPunch", &PlayerController::MakeSuperPunch)
      .Method("MakeCanClickKickTrue", &PlayerController::MakeCanClickKickTrue)
      .Method("SuperPowerEffect1", &PlayerController::SuperPowerEffect1)
      .Method("SuperPowerEffect2", &PlayerController::SuperPowerEffect2)
      .Method("SuperPowerEffect3", &PlayerController::SuperPowerEffect3)
      .Method("FallFunction", &PlayerController::FallFunction)
      .Method("CallLevelFail", &PlayerController::CallLevelFail)
      .Method("MakeLevelFAilBoolTrue", &PlayerController::MakeLevelFAilBoolTrue)
      .Method("CallLevelComplete", &PlayerController::CallLevelComplete)
      .Method("MakeTaskTrue", &PlayerController::MakeTaskTrue)
      .Method("MakeTempBoolTrue", &PlayerController::MakeTempBoolTrue)
      .Method("MakeSoundBoolTrue", &PlayerController::MakeSoundBoolTrue)
      .Method("MakeDestructionTrue", &PlayerController::MakeDestructionTrue)
      .Method("MakePlusAmountFalse", &PlayerController::MakePlusAmountFalse)
      .Method("Test", &PlayerController::Test)
      .Method("MakeLiftedObjThrow", &PlayerController::MakeLiftedObjThrow)
      .Method("MakeColliderTrue", &PlayerController::MakeColliderTrue)
      .Method("MakeExplosionFAlse", &PlayerController::MakeExplosionFAlse)
      .Method("MakeYPosSet", &PlayerController::MakeYPosSet);
}
