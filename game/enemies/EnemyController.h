#pragma once

#include "enemies/MeleeEnemy.h"

namespace eng {
class Collider;
}

// The street thug: guards until the hero is in range, chases it on the navigation mesh, fights in
// punch and kick windows that block the hero's attacks, flinches, is knocked down, dies and counts.
class EnemyController : public MeleeEnemy {
 public:
  float StaminaOfTheEnemy = 0.f;
  bool IntroLevel = false;
  int ThePlayerISAttacked = 0;
  int NormalFall = 0;
  int RunningAwayFromPlayer = 0;
  bool RunAwayToTar = false;
  eng::Ref<eng::GameObject> TargetObj;
  eng::Ref<eng::GameObject> ColliderObj1, ColliderObj2, ColliderObj3, ColliderObj4, ColliderObj5, ColliderObj6;
  int ToToWaitIdle = 0;
  bool TempToWait = false;
  bool TempBool = false;
  bool FallAndGetUpBool = false;
  bool TempBoolForSound = false;

  static int NoOfEnemiesDead;
  static eng::Ref<EnemyController> Instance;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;

  // Named steps run by scheduled calls.
  void AttackThePlayer();
  void CountForPlayerClose1();
  void MakeEnemyToPlayer();
  void MakePlayerWithinrangeTrue();
  void MakePunchFalse();
  void MakeKickFalse();
  void MakeToAttack();
  void MakeSoundBoolTrue();
  void FallFunction();
  void FallFunction1();
  void StopNavMesh();
  void MakeColliderfalse();

  static void Describe(eng::ClassBuilder<EnemyController>& c);

 private:
  void AutoThrow();
  void FindHero();
  void SuperPowerBlast();
  void SwitchLimbVolumes();
  void Markers();
  void UseMarkers(const char* first, const char* second);
  void FaceHero();
  void CheckDeath();
  void CloseRangeAttack();
  void HitPause();
  void GuardStance();
  bool GetUp();
  void FinalStop();
  // Contact steps.
  void PunchHit();
  void KickHit();
  void KnockDown(int n);
  void StrikeBack(int threshold);
  void HitFlash(eng::GameObject& limb);
  void SpawnFlash(const char* anchor);
  void SetLimbs(int first, int last, bool enabled);

  std::string markers_;  // the names the marker fields were last looked up by
};
