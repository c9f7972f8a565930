// EnemyController's contact handler: the hero's hand and leg volumes, counted only while the hero's
// base layer is in one of its attack states.
#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "enemies/EnemyController.h"

void EnemyController::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject& limb = other.gameObject();
  const bool hand = limb.CompareTag("Hand");
  const bool leg = limb.CompareTag("Leg");
  if (!hand && !leg) return;
  // Only marks the hit for HitPause. The damage of this state comes from SuperPowerBlast in
  // Update, which needs no contact.
  if (hand && HeroIs("SuperPower")) ThePlayerISAttacked = 1;
  if (hand && HeroIn("Punch", 1, 5)) PunchHit();
  if (leg && HeroIn("Kick", 1, 3)) KickHit();
  HitFlash(limb);
}

void EnemyController::PunchHit() {
  // Several contacts of one swing would otherwise stack the sound; it stays shut for 0.35 s here
  // and 0.5 s for kicks.
  if (TempBoolForSound) {
    SoundController::Cue(&SoundController::PlayPunchSound);
    TempBoolForSound = false;
    Invoke("MakeSoundBoolTrue", 0.35f);
  }
  // A hit ends the run to TargetObj, and the enemy turns to fighting from the next Update.
  RunAwayToTar = false;
  ThePlayerISAttacked = 1;
  const int n = Draw(1, 4);
  if (TempBoolForHit) {
    CrossFade("HitResponce" + std::to_string(n));
    TempBoolForHit = false;
    Invoke("MakeTempBoolTrue", 0.8f);
  }
  ++CountForNoOfHits;
  HealthOfTheEnemy -= HeroStamina();
  StrikeBack(RandmNoOfAtckHands);
}

void EnemyController::KickHit() {
  if (TempBoolForSound) {
    SoundController::Cue(&SoundController::PlayKickSound);
    TempBoolForSound = false;
    Invoke("MakeSoundBoolTrue", 0.5f);
  }
  RunAwayToTar = false;
  ThePlayerISAttacked = 1;
  const int n = Draw(1, 4);
  // TempBoolForHit guards the knockdown alone. The hit, the damage and the small push below apply
  // to every kick.
  if (TempBoolForHit) KnockDown(n);
  ++CountForNoOfHits;
  HealthOfTheEnemy -= HeroStamina();
  StrikeBack(RandmNoOfAtckLegs);
  PushFromHero(25.f);
}

void EnemyController::KnockDown(int n) {
  SoundController::Cue(&SoundController::FAllDownSound);
  // Falls can follow each other after 0.8 s. For a second one at 0.9 s, the first call would still
  // come at 2.5 s and allow the chase 1.6 s into the new fall; cancelled, it comes at 3.4 s.
  CancelInvoke("FallFunction1");
  FallAndGetUpBool = false;
  // NormalFall is raised half a second before FallAndGetUpBool, so GetUp can act before
  // MakeEnemyToPlayer may chase again.
  Invoke("FallFunction", 2.f);
  Invoke("FallFunction1", 2.5f);
  CrossFade("FallDown" + std::to_string(n));
  PushFromHero(2800.f);
  TempBoolForHit = false;
  Invoke("MakeTempBoolTrue", 0.8f);
}

// Only past `MaxHitsTaken` hits; a draw equal to the threshold lets the hero go on.
void EnemyController::StrikeBack(int threshold) {
  if (CountForNoOfHits <= MaxHitsTaken || !TempBoolForResponce || IntroLevel) return;
  if (Draw(1, 10) != threshold) AttackThePlayer();
  TempBoolForResponce = false;
}

// The tag does not tell left from right, so the hero's punch state picks the effect point.
void EnemyController::HitFlash(eng::GameObject& limb) {
  if (limb.CompareTag("Hand") && (HeroIs("Punch1") || HeroIs("Punch4"))) SpawnFlash("RightHandEffect");
  if (limb.CompareTag("Hand") && (HeroIs("Punch2") || HeroIs("Punch3") || HeroIs("Punch5")))
    SpawnFlash("LeftHandEffect");
  if (limb.CompareTag("Leg") && HeroIn("Kick", 1, 3)) SpawnFlash("RightLegEffect");
}

// Every enemy carries its own effect points, so this enemy's come first; then any of that name.
void EnemyController::SpawnFlash(const char* anchor) {
  eng::Transform* own = transform().Find(anchor);
  // An inactive point of its own is passed over too, and the search by name takes its place.
  eng::GameObject* at = own && own->gameObject().activeInHierarchy() ? &own->gameObject() : Find(anchor);
  if (!at || !resources().HasPrefab("HitEffect1Flash")) return;
  // glm::quat takes w first, so this is the identity rotation.
  Instantiate(resources().LoadPrefab("HitEffect1Flash"), at->transform().position(), glm::quat(1, 0, 0, 0));
}
