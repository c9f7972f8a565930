/*
 * Declares the hero's state and the steps that act on it. Button handlers and contacts typically
 * shut a gate flag, do their work and schedule a step without arguments that opens the gate again.
 * The flags are therefore only meaningful together with the scheduled call that resets them.
 * References to scene objects may be empty, so test them before use.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class Animator;
class Collider;
class Text;
}  // namespace eng

// The hero: health, punch and kick combos with cool-downs, the super-power meter, destruction
// score, death and revive, the contact handler, and lifting and throwing props.
class PlayerController : public eng::Behaviour {
 public:
  eng::Ref<eng::Animator> m_Animator;
  // Number of the last punch played, or 0 when the combo is at its start; KickValue does the same
  // for kicks.
  int PunchingValue = 0;
  int KickValue = 0;
  // False during the cool-down that the attack buttons share.
  bool CanClickKick = false;
  // Taken from the root of whatever was touched last, so it may be null or belong to something
  // other than an enemy.
  eng::Ref<eng::Animator> EnemyAnimator;
  // May pass 100 or drop below 0 between contacts and the next Update.
  float HealthOfThePlayer = 100.f;
  // False for 0.8 seconds after an enemy kick, so hit reactions do not restart one another.
  bool TempBoolForHit = false;
  eng::Ref<eng::GameObject> LiftObjRef;
  eng::Ref<eng::GameObject> LiftObjPos;
  eng::Ref<eng::GameObject> TempForStoringLiftedObj;
  eng::Ref<eng::GameObject> RightLeg, LeftLeg;
  float StaminaOfThePlayer = 0.f;
  // True while no meter fill is scheduled.
  bool TempForMakingSuperPunch = false;
  // True stops the meter from rising.
  bool CanIncreasePower = false;
  int TimeToIncreasePower = 0;
  bool IsDestructionLevel = false;
  // True when the next destruction award may be taken; it is shut for a second after each one.
  bool TempBoolForDestruction = false;
  int CountForDestrruction = 0;
  bool Throwlevel = false;
  eng::Ref<eng::GameObject> SuperPowerEffect;
  eng::Ref<eng::GameObject> FinalPosObj;
  eng::Ref<eng::GameObject> HealthObj;
  eng::Ref<eng::GameObject> SuperPowerObj;
  eng::Ref<eng::GameObject> Level5TaskObj, Level5Cam;
  eng::Ref<eng::GameObject> PlusAmount;
  eng::Ref<eng::GameObject> PlusAmount1;
  eng::Ref<eng::Text> DestroyedAmount;
  eng::Ref<eng::GameObject> TaskObj1, TaskObj2;
  eng::Ref<eng::GameObject> Level3CarExplosion;
  eng::Ref<eng::GameObject> HudObj;
  // Limits how often enemy hits make a sound, not how often they hurt.
  bool TempBoolForSound = false;
  bool IsIntroLevel = false;
  eng::Ref<eng::GameObject> SaveMeObj;
  // True while a death may still be acted on; false from death until 2 seconds after the revive.
  bool LevelFailHealthBool = false;
  eng::Ref<eng::GameObject> ExclamObj;

  // Set in Start and not in Awake, so it cannot be relied on before then.
  static eng::Ref<PlayerController> Instance;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;

  // Attacks.
  void PunchFunction();
  void KickFunction();
  void SuperPowerFunction();
  // Lift and throw.
  void LiftUpFunction();
  void ThrowFunction();
  // Revive, hooks and tasks.
  void SaveMe();
  void ShowTask();
  void ShowTask1();
  void CallExplosion();
  void AssignAnimator();
  // Destruction award of 10 or 100.
  void AwardDestruction(int amount);

  // Named steps run by scheduled calls.
  void MakeSuperPunch();
  void MakeCanClickKickTrue();
  void SuperPowerEffect1();
  void SuperPowerEffect2();
  void SuperPowerEffect3();
  void FallFunction();
  void CallLevelFail();
  void MakeLevelFAilBoolTrue();
  void CallLevelComplete();
  void MakeTaskTrue();
  void MakeTempBoolTrue();
  void MakeSoundBoolTrue();
  void MakeDestructionTrue();
  void MakePlusAmountFalse();
  void Test();
  void MakeLiftedObjThrow();
  void MakeColliderTrue();
  void MakeExplosionFAlse();
  void MakeYPosSet();

  static void Describe(eng::ClassBuilder<PlayerController>& c);

 private:
  void ResetLevelKeys();
  void CheckDeath();
  void CheckMeter();
  void KeyboardShortcuts();
  void PunchKey();
  void KickKey();
  void LiftKey();
  void ThrowKey();
  void SuperPowerKey();
  void TaskKey();
  void ComboStep(int& counter, std::string_view prefix, int wrap);
  bool BaseStateIn(std::string_view prefix, int first, int last) const;
  bool BaseStateIs(std::string_view name) const;
  void SetLegs(bool enabled);
  void CrossFade(const std::string& state);
  void SetInt(std::string_view parameter, int value);
  void SetCarryWeight(float weight);
  bool TakeProp();
  bool StartThrow();
  void ReleasedPropClear();
  static void SetPropColliders(eng::GameObject* prop, bool enabled);
  void SpawnEffect(std::string_view name, glm::vec3 position, glm::quat rotation, bool attach);
  // Contact handler steps.
  void EnemyPunch(eng::Collider& other);
  void EnemyKick(eng::Collider& other);
  void LampKnocked(eng::GameObject& lamp);
  void CarStruck(eng::Collider& car);
  void CarBlasted(eng::Collider& car);
  void StreetPropKicked(eng::GameObject& prop);
  void HealthBox(eng::GameObject& box);
  void Destination();
  void KeyCollected(eng::GameObject& key);
  void ActivationVolume(eng::GameObject& volume);
  void CarHit(eng::Collider& car, float force);
  bool Striking() const;
  bool Kicking() const;
  static eng::GameObject* MainButtons();

  bool m_ThrowPending = false;             // a release is scheduled: further throws wait for it
  eng::Ref<eng::GameObject> m_ReleasedProp;  // thrown, its colliders not yet back
};
