// EnemyController1's contact handler: hero volumes tagged "Hands" and "Legs"; no sounds, no flashes.
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/store/PrefStore.h"
#include "enemies/EnemyController1.h"
#include "hero/PlayerController.h"

// EnemyController tests "Hand" and "Leg" instead, so one hero volume can strike only one of the
// two kinds. Other tags fail every test here.
void EnemyController1::OnTriggerEnter(eng::Collider& other) {
  const bool hands = other.gameObject().CompareTag("Hands");
  const bool legs = other.gameObject().CompareTag("Legs");
  if (hands && HeroIs("SuperPower")) SetKey("ThePlayerISAttacked", 1);
  if (hands && HeroIn("Punch", 1, 5)) PunchHit();
  if (legs && HeroIn("Kick", 1, 3)) KickHit();
  if (hands && HeroIs("SuperPower")) Blasted();
}

void EnemyController1::PunchHit() {
  spdlog::info("EnemyAtacked");
  SetKey("ThePlayerISAttacked", 1);
  SetKey("EnemyAttacked", 1);
  const int n = Draw(1, 4);
  // Limits the animation only: two punches 0.3 s apart show one reaction but count as two hits and
  // cost health twice.
  if (TempBoolForHit) {
    CrossFade("HitResponce" + std::to_string(n));
    TempBoolForHit = false;
    Invoke("MakeTempBoolTrue", 0.8f);
  }
  ++CountForNoOfHits;
  HealthOfTheEnemy -= HeroStamina();
  spdlog::info("EnemyAttacks");
  StrikeBack(RandmNoOfAtckHands);
}

void EnemyController1::KickHit() {
  SetKey("ThePlayerISAttacked", 1);
  SetKey("EnemyAttacked", 1);
  const int n = Draw(1, 4);
  if (TempBoolForHit) KickReaction(n);
  // Counted before StrikeBack, so this hit is included: with MaxHitsTaken at 3, the fourth hit is
  // the first that can be answered.
  ++CountForNoOfHits;
  HealthOfTheEnemy -= HeroStamina();
  StrikeBack(RandmNoOfAtckLegs);
  PushFromHero(25.f);
}

// A kicked enemy of this kind only falls while the hero has 50 health or more.
void EnemyController1::KickReaction(int n) {
  // With a threshold of 4, a draw of 2 flinches; a draw of 7 knocks down at 60 health and flinches
  // at 40. A draw of 4 plays nothing, yet the 0.8 s wait still starts. A missing hero counts as
  // weak.
  const int d = Draw(1, 10);
  const PlayerController* hero = Hero();
  const bool strong = hero && hero->HealthOfThePlayer >= 50.f;
  if (d < RandmNoOfAtckLegs || (d > RandmNoOfAtckLegs && !strong)) {
    SetKey("NormalFall", 0);
    Play("HitResponce" + std::to_string(n));
  } else if (d > RandmNoOfAtckLegs) {
    Invoke("FallFunction", 2.f);
    Play("FallDown" + std::to_string(n));
    PushFromHero(150.f);
  }
  TempBoolForHit = false;
  Invoke("MakeTempBoolTrue", 0.8f);
}

// Charged once per contact, not per frame.
void EnemyController1::Blasted() {
  HealthOfTheEnemy -= 5.f * HeroStamina();
  Play("FallDown" + std::to_string(Draw(1, 4)));
  PushFromHero(250.f);
}

void EnemyController1::StrikeBack(int threshold) {
  if (CountForNoOfHits <= MaxHitsTaken || !TempBoolForResponce) return;
  const int a = Draw(1, 10);
  if (a < threshold) AttackThePlayer();
  if (a > threshold) RunAwayFromThePLayer();
  // Used up even when the draw equals the threshold and nothing happens.
  TempBoolForResponce = false;
}
