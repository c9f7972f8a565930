/*
 * Runs one melee enemy from a per-frame tick that finds the hero, takes blast damage, settles
 * death and then picks between attacking, chasing, pausing and standing. Slower steps are
 * scheduled by name with Invoke, so much of the state is flags that one step closes and a later
 * call opens again. Contact handling raises ThePlayerISAttacked and lowers HealthOfTheEnemy
 * between ticks, and Update acts on both. Death first only marks the enemy; the behaviour and its
 * agent go two seconds later, so AttackThePlayer tests IsPlayerDead for itself.
 */
#include "enemies/EnemyController.h"

#include "audio/SoundController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PrefStore.h"
#include "hero/PlayerController.h"

int EnemyController::NoOfEnemiesDead = 0;
// Each Start overwrites it, so it refers to the enemy that started last.
eng::Ref<EnemyController> EnemyController::Instance;

void EnemyController::Start() {
  Instance = this;
  TempBool = FallAndGetUpBool = true;
  Player = Find("Player");
  PlayerAnimator = Player ? Player->GetComponent<eng::Animator>() : nullptr;
  TempBoolForSound = true;
  if (!RunAwayToTar) UseMarkers("Cube", "Cube (2)");
  ResetShared();
  TempToWait = true;
  NormalFall = RunningAwayFromPlayer = ThePlayerISAttacked = 0;
  // Only a runner needs TargetObj: Markers sends it there every frame until a punch or kick clears
  // RunAwayToTar.
  if (RunAwayToTar) {
    TargetObj = Find("TargetObj");
    Player = Find("Player");
    PlayerAnimator = Player ? Player->GetComponent<eng::Animator>() : nullptr;
  }
  prefs().SetInt("CanAttack", 0);
}

// Repeated every frame because the hero may be absent at Start or replaced later. The animator has
// its own test, so a hero found without one is asked again next frame.
void EnemyController::FindHero() {
  if (!Player) Player = Find("Player");
  if (!PlayerAnimator && Player) PlayerAnimator = Player->GetComponent<eng::Animator>();
}

// The order matters: SuperPowerBlast lowers the health before CheckDeath reads it, so a fatal
// blast is settled in the same frame. AutoThrow, SuperPowerBlast and FaceHero run ahead of
// MeasureDistances and use the distance left by the frame before.
void EnemyController::Update() {
  AutoThrow();
  FindHero();
  SuperPowerBlast();
  SwitchLimbVolumes();
  Markers();
  FaceHero();
  MeasureDistances();
  CheckDeath();
  OpenAttackWindows();
  CloseRangeAttack();
  // A hero who starts attacking calls off the delayed attack that CloseRangeAttack may have
  // scheduled.
  if (prefs().GetInt("PlayerAttacking") == 1) CancelInvoke("CountForPlayerClose1");
  if (DistanceBtPlayer < 1.f) LookAtHero();
  if (PlayerWithInRange && TempBoolForPLayerInRange) Invoke("MakeEnemyToPlayer", 0.1f);
  HitPause();
  GuardStance();
  if (!GetUp()) return;
  FinalStop();
}

void EnemyController::AutoThrow() {
  if (DistanceBtPlayer < 4.f && prefs().GetInt("LiftedTheObject") == 1 && Player) Player->SendMessage("ThrowFunction");
}

// Every frame the hero is in "SuperPower" within 8; a dead enemy is still pushed but keeps lying dead.
void EnemyController::SuperPowerBlast() {
  if (!HeroIs("SuperPower") || DistanceBtPlayer >= 8.f) return;
  PlayerWithInRange = false;
  StopAgent();
  // Charged per frame, not per blast: with HeroStamina() at 2, each frame in the state costs 100
  // health.
  HealthOfTheEnemy -= 50.f * HeroStamina();
  const int n = Draw(1, 4);
  if (!IsPlayerDead) CrossFade("FallDown" + std::to_string(n));
  PushFromHero(550.f);
}

// Limbs 1 to 3 lose their colliders while the base layer plays a fall and get them back in the
// first frame after it. Without an animator they stay enabled.
void EnemyController::SwitchLimbVolumes() {
  bool down = false;
  if (m_Animator) {
    const eng::AnimatorStateInfo s = m_Animator->GetCurrentAnimatorStateInfo(0);
    down = s.IsName("FallDown1") || s.IsName("FallDown2") || s.IsName("FallDown3");
  }
  SetLimbs(1, 3, !down);
}

void EnemyController::SetLimbs(int first, int last, bool enabled) {
  const eng::Ref<eng::GameObject>* limbs[] = {&ColliderObj1, &ColliderObj2, &ColliderObj3,
                                              &ColliderObj4, &ColliderObj5, &ColliderObj6};
  for (int i = first; i <= last; ++i)
    if (const auto& limb = *limbs[i - 1])
      for (eng::Collider* c : limb->GetComponents<eng::Collider>()) c->setEnabled(enabled);
}

// A living runner gets its destination renewed every frame. Once a hit clears RunAwayToTar, the
// second branch brings back the "Cube" markers, and a dead runner takes neither branch.
void EnemyController::Markers() {
  if (RunAwayToTar && !IsPlayerDead) {
    if (TargetObj && navmesh) {
      navmesh->SetDestination(TargetObj->transform().position());
      navmesh->Resume();
    }
    SetRunValue(1);
    UseMarkers("Move1", "Move2");
  } else if (!RunAwayToTar) {
    UseMarkers("Cube", "Cube (2)");
  }
}

// The markers are looked up by name again only when the wanted names change or a found one is gone,
// so fifty enemies do not walk the scene's object list every frame.
void EnemyController::UseMarkers(const char* first, const char* second) {
  const bool lost = (ToMovePos1.rawPointer() && !ToMovePos1) || (ToMovePos2.rawPointer() && !ToMovePos2);
  // Only the first name is compared, so two marker pairs must differ in it. A marker that was not
  // found stays null, does not count as lost and is not searched for every frame.
  if (markers_ == first && !lost) return;
  markers_ = first;
  eng::GameObject* a = Find(first);
  eng::GameObject* b = Find(second);
  ToMovePos1 = a ? &a->transform() : nullptr;
  ToMovePos2 = b ? &b->transform() : nullptr;
}

// Turns the hero towards this enemy, not the enemy towards the hero, so that a close attack points
// at its target. The aim keeps the hero's own height, which stops it tilting: an enemy at (3, 0,
// 5) and a hero at (3, 0.2, 4.5) give the point (3, 0.2, 5). On the same spot there is no
// direction to look in, hence the distance test.
void EnemyController::FaceHero() {
  if (!Player || DistanceBtPlayer >= 1.f) return;
  if (!HeroIn("Kick", 1, 3) && !HeroIn("Punch", 1, 5) && !HeroIs("SuperPower")) return;
  const glm::vec3 self = transform().position();
  eng::Transform& hero = Player->transform();
  const glm::vec3 at = hero.position();
  if (glm::distance(glm::vec2(self.x, self.z), glm::vec2(at.x, at.z)) > 1e-4f) hero.LookAt({self.x, at.y, self.z});
}

void EnemyController::CheckDeath() {
  // TempBool lets this pass once. Update keeps running for two seconds after death, and without
  // the flag every one of those frames would count another kill.
  if (HealthOfTheEnemy > 0.f || !TempBool) return;
  ++NoOfEnemiesDead;
  IsPlayerDead = true;
  if (m_Animator) m_Animator->SetInteger("DeadValue", 1);
  prefs().SetInt("CanAttack", 0);
  Invoke("StopNavMesh", 0.1f);
  SoundController::Cue(&SoundController::PlayEnemyDieSund);
  Invoke("MakeColliderfalse", 2.f);
  TempBool = false;
}

// TempBoolForPlayerClose1 allows one decision per opening, since this is tested every frame.
// Outside PlayerWithInRange the attack waits TimeForEnemyAttckWhenIdle1; inside it goes out
// without delay, but only if TempToWait is set. The flag closes in either case, until MakeToAttack
// or StopNavMesh opens it.
void EnemyController::CloseRangeAttack() {
  if (DistanceBtPlayer >= 1.f || !TempBoolForPlayerClose1 || prefs().GetInt("PlayerAttacking") != 0) return;
  if (!PlayerWithInRange) Invoke("CountForPlayerClose1", TimeForEnemyAttckWhenIdle1);
  if (PlayerWithInRange && TempToWait) {
    if (prefs().GetInt("CanShowPunchHelp") == 0) prefs().SetInt("CanShowPunchHelp", 1);
    Invoke("AttackThePlayer", 0.f);
    TempToWait = false;
  }
  TempBoolForPlayerClose1 = false;
}

// Uses up the hit flag and suspends PlayerWithInRange for TimeToMakePlayerRangeTrue seconds. A hit
// that lands while the range flag is down starts no second pause, because
// MakePlayerWithinrangeTrue clears it when the first one ends.
void EnemyController::HitPause() {
  if (ThePlayerISAttacked <= 0 || !PlayerWithInRange || IsPlayerDead) return;
  if (TempForStorePlayerInRange) PlayerWithInRange = false;
  ThePlayerISAttacked = 0;
  Invoke("MakePlayerWithinrangeTrue", static_cast<float>(TimeToMakePlayerRangeTrue));
}

void EnemyController::GuardStance() {
  if (PlayerWithInRange || DistanceBtPlayer <= 1.f || NormalFall != 0 || IsPlayerDead || RunAwayToTar) return;
  SetRunValue(2);
  StopAgent();
}

// False stops the frame tick here.
bool EnemyController::GetUp() {
  // FallFunction sets NormalFall to 1 after a knockdown, and it stays there until the hero is
  // reached. At a distance of 2.5 the enemy chases and returns false, frame after frame; at 0.8 it
  // attacks, resets NormalFall to 0 and lets FinalStop run. At exactly 1 it waits for another
  // frame.
  if (NormalFall == 0) return true;
  if (NormalFall != 1 || TempForStorePlayerInRange || IsPlayerDead) return false;
  if (DistanceBtPlayer > 1.f) {
    ChaseHero();
    SetRunValue(1);
    return false;
  }
  if (DistanceBtPlayer == 1.f) return false;
  AttackThePlayer();
  SetRunValue(2);
  NormalFall = 0;
  return true;
}

// Takes the distances below 1, as GuardStance takes those above it.
void EnemyController::FinalStop() {
  if (!PlayerWithInRange && !IsPlayerDead && !RunAwayToTar && DistanceBtPlayer < 1.f) StopAgent();
}

void EnemyController::AttackThePlayer() {
  // Tested here because an attack scheduled before death can still come due after it.
  if (IsPlayerDead || IntroLevel) return;
  OpenWindow();
}

// This kind attacks whatever the draw.
void EnemyController::CountForPlayerClose1() {
  Draw(1, 10);
  AttackThePlayer();
}

// Runs 0.1 s after Update asked for it, so it tests the distance again. FallAndGetUpBool is false
// from a knockdown until FallFunction1, which keeps a fallen enemy from sliding after the hero.
void EnemyController::MakeEnemyToPlayer() {
  if (DistanceBtPlayer > 1.f && FallAndGetUpBool) {
    ChaseHero();
    LookAtHero();
    SetRunValue(1);
  } else if (DistanceBtPlayer < 1.f && !RunAwayToTar) {
    SetRunValue(2);
    StopAgent();
  }
}

void EnemyController::MakePlayerWithinrangeTrue() {
  PlayerWithInRange = true;
  // EnemyController1 keeps its hit flag under this key, while this class works from the field
  // below.
  prefs().SetInt("ThePlayerISAttacked", 0);
  ThePlayerISAttacked = 0;
}

void EnemyController::MakePunchFalse() {
  CloseWindow(true);
  Invoke("MakeToAttack", static_cast<float>(ToToWaitIdle));
}

void EnemyController::MakeKickFalse() {
  CloseWindow(false);
  Invoke("MakeToAttack", static_cast<float>(ToToWaitIdle));
}

// CloseRangeAttack needs both flags for an attack in range, so they open together, ToToWaitIdle
// seconds after a window closes.
void EnemyController::MakeToAttack() { TempToWait = TempBoolForPlayerClose1 = true; }
void EnemyController::MakeSoundBoolTrue() { TempBoolForSound = true; }
void EnemyController::FallFunction() { NormalFall = 1; }
void EnemyController::FallFunction1() { FallAndGetUpBool = true; }

void EnemyController::StopNavMesh() {
  RunningAwayFromPlayer = 0;
  TempBoolForPlayerClose1 = true;
  StopAgent();
  SetRunValue(2);
}

// Two seconds after death: the limbs go quiet, the behaviour and the agent go, the body stays.
void EnemyController::MakeColliderfalse() {
  // SwitchLimbVolumes could turn limbs 1 to 3 on again in the next Update, so this lasts only
  // because the behaviour is destroyed too.
  SetLimbs(1, 6, false);
  Destroy(this);
  // Still reached after Destroy(this), so the object must outlive that call until this method
  // returns. A kinematic body no longer answers to forces, so later pushes leave the corpse in
  // place.
  if (auto* body = gameObject().GetComponent<eng::Rigidbody>()) body->isKinematic = true;
  if (navmesh) Destroy(navmesh.get());
  LeaveCorpse();
}

void EnemyController::Describe(eng::ClassBuilder<EnemyController>& c) {
  DescribeShared(c);
  c.Field("StaminaOfTheEnemy", &EnemyController::StaminaOfTheEnemy)
      .Field("IntroLevel", &EnemyController::IntroLevel)
      .Field("ThePlayerISAttacked", &EnemyController::ThePlayerISAttacked)
      .Field("NormalFall", &EnemyController::NormalFall)
      .Field("RunningAwayFromPlayer", &EnemyController::RunningAwayFromPlayer)
      .Field("RunAwayToTar", &EnemyController::RunAwayToTar)
      .Field("TargetObj", &EnemyController::TargetObj)
      .Field("ColliderObj1", &EnemyController::ColliderObj1)
      .Field("ColliderObj2", &EnemyController::ColliderObj2)
      .Field("ColliderObj3", &EnemyController::ColliderObj3)
      .Field("ColliderObj4", &EnemyController::ColliderObj4)
      .Field("ColliderObj5", &EnemyController::ColliderObj5)
      .Field("ColliderObj6", &EnemyController::ColliderObj6)
      .Field("ToToWaitIdle", &EnemyController::ToToWaitIdle)
      .Field("TempToWait", &EnemyController::TempToWait)
      .Field("TempBool", &EnemyController::TempBool)
      .Field("FallAndGetUpBool", &EnemyController::FallAndGetUpBool)
      .Field("TempBoolForSound", &EnemyController::TempBoolForSound);
  c.Static("NoOfEnemiesDead", &EnemyController::NoOfEnemiesDead);
  // Invoke and CancelInvoke pass these same strings, so a step must be renamed in both places.
  c.Method("AttackThePlayer", &EnemyController::AttackThePlayer)
      .Method("CountForPlayerClose1", &EnemyController::CountForPlayerClose1)
      .Method("MakeEnemyToPlayer", &EnemyController::MakeEnemyToPlayer)
      .Method("MakePlayerWithinrangeTrue", &EnemyController::MakePlayerWithinrangeTrue)
      .Method("MakePunchFalse", &EnemyController::MakePunchFalse)
      .Method("MakeKickFalse", &EnemyController::MakeKickFalse)
      .Method("MakeToAttack", &EnemyController::MakeToAttack)
      .Method("MakeSoundBoolTrue", &EnemyController::MakeSoundBoolTrue)
      .Method("FallFunction", &EnemyController::FallFunction)
      .Method("FallFunction1", &EnemyController::FallFunction1)
      .Method("StopNavMesh", &EnemyController::StopNavMesh)
      .Method("MakeColliderfalse", &EnemyController::MakeColliderfalse);
}
