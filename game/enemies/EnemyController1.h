#pragma once

#include "enemies/MeleeEnemy.h"

namespace eng {
class Collider;
}

// The older thug: the same guard, chase and attack windows, but it may run away to one of two
// markers, and its hit, fall and retreat flags are store keys shared by every enemy of its kind.
class EnemyController1 : public MeleeEnemy {
 public:
  int RandomNumForAthOrRun = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;

  void RunAwayFromThePLayer();
  // Named steps run by scheduled calls.
  void AttackThePlayer();
  void CountForPlayerClose1();
  void MakeEnemyToPlayer();
  void MakePlayerWithinrangeTrue();
  void MakePunchFalse();
  void MakeKickFalse();
  void FallFunction();
  void StopNavMesh();

  static void Describe(eng::ClassBuilder<EnemyController1>& c);

 private:
  bool CheckDeath();
  void CloseRangeAttack();
  void EnemyAttackedKey();
  void HitPause();
  void GuardStance();
  bool GetUp();
  void FinalStop();
  int Key(const char* key) const;
  void SetKey(const char* key, int value);
  // Contact steps.
  void PunchHit();
  void KickHit();
  void KickReaction(int n);
  void Blasted();
  // Attack below the threshold, run away above it, nothing on it.
  void StrikeBack(int threshold);
};
