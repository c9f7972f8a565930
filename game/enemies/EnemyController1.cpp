/*
 * Runs the melee enemy that can retreat, with a per-frame tick of measuring, death, attack, hit
 * pause, guard and recovery. The hit, fall and retreat flags live in the preference store, so one
 * enemy's change is seen by the others that tick after it, and the order of ticks can decide who
 * reacts. Retreat starts from a delayed draw or from contact handling, and StopNavMesh ends it
 * four seconds later.
 */
#include "enemies/EnemyController1.h"

#include <spdlog/spdlog.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PrefStore.h"
#include "hero/PlayerController.h"

void EnemyController1::Start() { ResetShared(); }

int EnemyController1::Key(const char* key) const { return prefs().GetInt(key); }
void EnemyController1::SetKey(const char* key, int value) { prefs().SetInt(key, value); }

void EnemyController1::Update() {
  MeasureDistances();
  // The rest of the tick steers the agent that CheckDeath has just destroyed, so a dead enemy must
  // leave here.
  if (CheckDeath()) return;
  OpenAttackWindows();
  CloseRangeAttack();
  if (Key("PlayerAttacking") == 1) CancelInvoke("CountForPlayerClose1");
  EnemyAttackedKey();
  if (PlayerWithInRange && TempBoolForPLayerInRange) Invoke("MakeEnemyToPlayer", 0.1f);
  HitPause();
  GuardStance();
  if (!GetUp()) return;
  FinalStop();
}

// Tested every frame: the behaviour, the body and the agent go at once; nothing is counted.
bool EnemyController1::CheckDeath() {
  if (HealthOfTheEnemy > 0.f) return false;
  IsPlayerDead = true;
  if (m_Animator) m_Animator->SetInteger("DeadValue", 1);
  Invoke("StopNavMesh", 0.1f);
  Destroy(this);
  if (auto* body = gameObject().GetComponent<eng::Rigidbody>()) Destroy(body);
  if (navmesh) Destroy(navmesh.get());
  LeaveCorpse();
  return true;
}

void EnemyController1::CloseRangeAttack() {
  if (DistanceBtPlayer >= 1.f || !TempBoolForPlayerClose1 || Key("PlayerAttacking") != 0) return;
  if (!PlayerWithInRange) Invoke("CountForPlayerClose1", TimeForEnemyAttckWhenIdle1);
  // Attacks within this tick, unlike the other branch, which leaves time for the hero's own attack
  // to cancel it. StopNavMesh opens the flag cleared below.
  if (PlayerWithInRange) AttackThePlayer();
  TempBoolForPlayerClose1 = false;
}

// The key is shared, so the last enemy to tick decides: one at distance 4 writes 1, then one at
// 0.5 writes 0. At exactly 1 the key is left as it was.
void EnemyController1::EnemyAttackedKey() {
  if (DistanceBtPlayer > 1.f) SetKey("EnemyAttacked", 1);
  if (DistanceBtPlayer >= 1.f) return;
  if (Key("EnemyAttacked") == 1) SetKey("EnemyAttacked", 0);
  LookAtHero();
}

// Whichever enemy of this kind ticks first after a hit takes the pause and clears the key.
void EnemyController1::HitPause() {
  // An enemy whose PlayerWithInRange is false passes the key on untouched, so a later one can
  // still take it.
  if (Key("ThePlayerISAttacked") <= 0 || !PlayerWithInRange || IsPlayerDead) return;
  spdlog::info("Executing");
  if (TempForStorePlayerInRange) PlayerWithInRange = false;
  SetKey("ThePlayerISAttacked", 0);
  Invoke("MakePlayerWithinrangeTrue", static_cast<float>(TimeToMakePlayerRangeTrue));
}

// The retreat key has to hold this back, or the agent would be stopped in every frame of the run.
// One retreating enemy holds it back for all of its kind.
void EnemyController1::GuardStance() {
  if (PlayerWithInRange || DistanceBtPlayer <= 1.f || Key("NormalFall") != 0 || IsPlayerDead ||
      Key("RunningAwayFromPlayer") != 0)
    return;
  SetRunValue(2);
  StopAgent();
}

// False stops the frame tick here.
bool EnemyController1::GetUp() {
  // Read once, so the whole step works from one value although the key is shared. Until an enemy
  // gets closer than 1 the key stays 1 and the chase is renewed each frame; the attack then clears
  // it for every enemy of this kind.
  const int fall = Key("NormalFall");
  if (fall == 0) return true;
  if (fall != 1 || TempForStorePlayerInRange || IsPlayerDead) return false;
  if (DistanceBtPlayer > 1.f) {
    ChaseHero();
    SetRunValue(1);
    return false;
  }
  if (DistanceBtPlayer == 1.f) return false;
  AttackThePlayer();
  SetRunValue(2);
  SetKey("NormalFall", 0);
  return true;
}

void EnemyController1::FinalStop() {
  if (Key("NormalFall") == 0 && !PlayerWithInRange && Key("RunningAwayFromPlayer") == 0 && !IsPlayerDead &&
      DistanceBtPlayer < 1.f)
    StopAgent();
}

void EnemyController1::AttackThePlayer() {
  if (!IsPlayerDead) OpenWindow();
}

void EnemyController1::CountForPlayerClose1() {
  // A higher RandomNumForAthOrRun means more attacks: at 6, a draw of 4 or 6 attacks and a draw of
  // 7 retreats.
  if (RandomNumForAthOrRun >= Draw(1, 10))
    AttackThePlayer();
  else
    RunAwayFromThePLayer();
}

void EnemyController1::RunAwayFromThePLayer() {
  if (IsPlayerDead) return;
  SetKey("RunningAwayFromPlayer", 1);
  SetRunValue(1);
  // The tests are not exclusive and the last match wins. With distances 8 and 9 it heads for
  // ToMovePos1, with 3 and 9 for ToMovePos2, and with 3 and 4 first for ToMovePos2 and then for
  // ToMovePos1.
  if (ToMovePos1 && PlayerDistanceToTempPos1 > 5.f) HeadFor(*ToMovePos1);
  if (ToMovePos2 && PlayerDistanceToTempPos1 < 5.f) HeadFor(*ToMovePos2);
  if (ToMovePos1 && PlayerDistanceToTempPos2 < 5.f) HeadFor(*ToMovePos1);
  // StrikeBack has to count past MaxHitsTaken afresh after a retreat.
  CountForNoOfHits = 0;
  if (navmesh) navmesh->Resume();
  Invoke("StopNavMesh", 4.f);
}

void EnemyController1::MakeEnemyToPlayer() {
  if (DistanceBtPlayer > 1.f) {
    ChaseHero();
    LookAtHero();
    SetRunValue(1);
  } else if (DistanceBtPlayer < 1.f) {
    SetRunValue(2);
    StopAgent();
  }
}

void EnemyController1::MakePlayerWithinrangeTrue() {
  PlayerWithInRange = true;
  SetKey("ThePlayerISAttacked", 0);
}

void EnemyController1::MakePunchFalse() { CloseWindow(true); }
void EnemyController1::MakeKickFalse() { CloseWindow(false); }
void EnemyController1::FallFunction() { SetKey("NormalFall", 1); }

// Ends a retreat: the guard stance works again, and the flag that CloseRangeAttack closed is open
// for the next attack.
void EnemyController1::StopNavMesh() {
  SetKey("RunningAwayFromPlayer", 0);
  TempBoolForPlayerClose1 = true;
  StopAgent();
  SetRunValue(2);
}

void EnemyController1::Describe(eng::ClassBuilder<EnemyController1>& c) {
  DescribeShared(c);
  c.Field("RandomNumForAthOrRun", &EnemyController1::RandomNumForAthOrRun);
  // The scheduled steps are looked for by these strings, so they must match the text given to
  // Invoke.
  c.Method("RunAwayFromThePLayer", &EnemyController1::RunAwayFromThePLayer)
      .Method("AttackThePlayer", &EnemyController1::AttackThePlayer)
      .Method("CountForPlayerClose1", &EnemyController1::CountForPlayerClose1)
      .Method("MakeEnemyToPlayer", &EnemyController1::MakeEnemyToPlayer)
      .Method("MakePlayerWithinrangeTrue", &EnemyController1::MakePlayerWithinrangeTrue)
      .Method("MakePunchFalse", &EnemyController1::MakePunchFalse)
      .Method("MakeKickFalse", &EnemyController1::MakeKickFalse)
      .Method("FallFunction", &EnemyController1::FallFunction)
      .Method("StopNavMesh", &EnemyController1::StopNavMesh);
}
