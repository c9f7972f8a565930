// PlayerController's contact handler: every test whose condition holds runs, in this order.
#include "audio/SoundController.h"
#include "enemies/EnemyController.h"
#include "enemies/MakeEnemyActive.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Euler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PrefStore.h"
#include "hero/HeroPeers.h"
#include "hero/MoveChar.h"
#include "hero/NewTouch.h"
#include "hero/PlayerController.h"

namespace {

// Reads the state once and compares it with prefix plus number, both ends included. A null
// animator matches nothing, so a touch from an object without one is never an attack.
bool EnemyIn(const eng::Animator* a, std::string_view prefix, int first, int last) {
  if (!a) return false;
  const eng::AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(0);
  for (int i = first; i <= last; ++i)
    if (s.IsName(std::string(prefix) + std::to_string(i))) return true;
  return false;
}

eng::Component* DamageCounter(const eng::GameObject& go) { return HeroPeers::Find(go, "VehicleDamageCount"); }

float DamageCount(const eng::GameObject& go) { return HeroPeers::Number(DamageCounter(go), "DamageCount"); }

// The stored number is cut to a whole one before the subtraction, and the result may go below
// zero: 30 lowered by 100 leaves -70. Callers check that the count is above zero first.
void LowerDamageCount(eng::GameObject& go, int by) {
  eng::Component* counter = DamageCounter(go);
  HeroPeers::Set(counter, "DamageCount", static_cast<int>(HeroPeers::Number(counter, "DamageCount")) - by);
}

// Returns the existing body or adds one, so the result can be used for a push straight away.
eng::Rigidbody* BodyOf(eng::GameObject& go) {
  if (auto* rb = go.GetComponent<eng::Rigidbody>()) return rb;
  return go.AddComponent<eng::Rigidbody>();
}

}  // namespace

void PlayerController::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject& go = other.gameObject();
  // Limbs are separate colliders, while the animator that says whether they are striking sits on
  // the root object.
  EnemyAnimator = go.transform().root()->gameObject().GetComponent<eng::Animator>();
  if (go.CompareTag("Hand") && EnemyIn(EnemyAnimator.get(), "Punch", 1, 5)) EnemyPunch(other);
  if (go.CompareTag("Leg") && EnemyIn(EnemyAnimator.get(), "Kick", 1, 3)) EnemyKick(other);
  if (go.CompareTag("Lamp") && Striking()) LampKnocked(go);
  // A car test needs both the tag and the hero's move. The strike and the blast look at the same
  // base state, so one contact cannot trigger both.
  if (go.CompareTag("CarObj") && Striking()) CarStruck(other);
  if (go.CompareTag("CarObj") && BaseStateIs("SuperPower")) CarBlasted(other);
  if (go.CompareTag("LiftableStreetProp") && Kicking()) StreetPropKicked(go);
  if (go.CompareTag("Health")) HealthBox(go);
  // Only empties the health; CheckDeath does the rest on the next Update.
  if (go.name() == "LevelFail") HealthOfThePlayer = 0.f;
  if (go.CompareTag("Destination")) Destination();
  if (go.name() == "DrumsObj") {
    prefs().SetInt("JumpHelp", 1);
    // Later tests still read go after this, so the object has to outlive the handler even though
    // its removal has been requested.
    Destroy(&go);
  }
  if (go.CompareTag("Key")) KeyCollected(go);
  if (go.name() == "HealthPopUp") {
    prefs().SetInt("CanShowPause", 0);
    if (HealthObj) HealthObj->SetActive(true);
    Destroy(&go);
    time().setTimeScale(0.f);
  }
  if (go.name() == "Level5TaskObj") {
    prefs().SetInt("CallTargetLevel5", 1);
    if (Level5Cam) Level5Cam->SetActive(true);
    // The camera switches on now; the task panel and the pause follow 0.8 seconds later.
    Invoke("MakeTaskTrue", 0.8f);
    Destroy(&go);
  }
  if (go.CompareTag("ActiveEnemy")) ActivationVolume(go);
}

// A limb whose root has no EnemyController (the second enemy kind) does nothing.
void PlayerController::EnemyPunch(eng::Collider& other) {
  const eng::Component* enemy = HeroPeers::Find(other.transform().root()->gameObject(), "EnemyController");
  if (!enemy) return;
  // Only the sound is limited here: the health loss below applies to each punch contact, even
  // within those 0.35 seconds.
  if (TempBoolForSound) {
    SoundController::Cue(&SoundController::PlayPunchSound);
    TempBoolForSound = false;
    Invoke("MakeSoundBoolTrue", 0.35f);
  }
  HealthOfThePlayer -= HeroPeers::Number(enemy, "StaminaOfTheEnemy");
  if (TempBoolForHit) {
    CrossFade("HitResponce" + std::to_string(random().Range(1, 4)));
    Invoke("MakeTempBoolTrue", 0.8f);
  }
}

void PlayerController::EnemyKick(eng::Collider& other) {
  const eng::Component* enemy = HeroPeers::Find(other.transform().root()->gameObject(), "EnemyController");
  if (!enemy) return;
  HealthOfThePlayer -= HeroPeers::Number(enemy, "StaminaOfTheEnemy");
  const int n = random().Range(1, 4);
  if (TempBoolForSound) {
    SoundController::Cue(&SoundController::PlayKickSound);
    TempBoolForSound = false;
    Invoke("MakeSoundBoolTrue", 0.5f);
  }
  if (!TempBoolForHit) return;
  // A draw of 3 skips the reaction, but the 0.8-second pause below starts all the same. While it
  // lasts, enemy punches play no reaction either.
  if (random().Range(1, 10) != 3) CrossFade("HitResponce" + std::to_string(n));
  TempBoolForHit = false;
  Invoke("MakeTempBoolTrue", 0.8f);
}

void PlayerController::LampKnocked(eng::GameObject& lamp) {
  // Called for its side effect: the lamp needs a body before it can fall.
  BodyOf(lamp);
  // With the new tag the lamp no longer matches the Lamp test, so it is knocked over and scored
  // once.
  lamp.setTag("LiftableObj");
  HeroPeers::Ensure(lamp, "CarScriptForDertroyotherObj");
  HealthOfThePlayer -= 3.f;
  if (IsDestructionLevel && TempBoolForDestruction) AwardDestruction(10);
}

void PlayerController::CarHit(eng::Collider& car, float force) {
  prefs().SetInt("HaveTheExplosion", 1);
  SpawnEffect("Dust", car.transform().position(), glm::quat(1, 0, 0, 0), false);
  // Prefers the body the collider belongs to, which may sit on a parent, and falls back to one on
  // the object itself.
  eng::Rigidbody* body =
      car.attachedRigidbody() ? car.attachedRigidbody() : car.gameObject().GetComponent<eng::Rigidbody>();
  if (body) body->AddForce(transform().forward() * force, eng::ForceMode::Impulse);
  // Stops the car's patrol, which would otherwise go on steering it after the shove.
  if (auto* patrol = car.gameObject().GetComponent<MoveChar>()) patrol->setEnabled(false);
}

void PlayerController::CarStruck(eng::Collider& car) {
  SoundController::Cue(&SoundController::PlayCarHitSound);
  CarHit(car, 10000.f);
  HealthOfThePlayer -= 3.f;
  // The shove and the loss of health happen in any level; only the award depends on these tests. A
  // car with a count of 30 pays for three strikes, falling to 20, 10 and 0, and then pays nothing
  // more.
  if (!IsDestructionLevel || DamageCount(car.gameObject()) <= 0.f || !TempBoolForDestruction) return;
  SoundController::Cue(&SoundController::PlayCarHitSound);
  LowerDamageCount(car.gameObject(), 10);
  AwardDestruction(10);
}

void PlayerController::CarBlasted(eng::Collider& car) {
  SoundController::Cue(&SoundController::PlayCarExplosionSound);
  CarHit(car, 20000.f);
  HealthOfThePlayer -= 5.f;
  if (!IsDestructionLevel || DamageCount(car.gameObject()) <= 0.f || !TempBoolForDestruction) return;
  SoundController::Cue(&SoundController::PlayCarExplosionSound);
  LowerDamageCount(car.gameObject(), 100);
  // AwardDestruction shuts the gate only for 10, so the 100 award has to shut it here and schedule
  // its reopening below.
  TempBoolForDestruction = false;
  AwardDestruction(100);
  Invoke("MakeDestructionTrue", 1.f);
}

// A prop without a damage counter scores nothing.
void PlayerController::StreetPropKicked(eng::GameObject& prop) {
  BodyOf(prop)->AddForce(transform().forward() * 50.f, eng::ForceMode::Impulse);
  // Retagging takes the prop out of the kick test, so one prop is pushed and scored here at most
  // once.
  prop.setTag("LiftableObj");
  HealthOfThePlayer -= 3.f;
  if (!IsDestructionLevel || DamageCount(prop) <= 0.f || !TempBoolForDestruction) return;
  LowerDamageCount(prop, 10);
  AwardDestruction(10);
}

void PlayerController::HealthBox(eng::GameObject& box) {
  SoundController::Cue(&SoundController::PlayHealthCollectedSound);
  // Sent before Destroy, while the box can still receive it.
  box.SendMessage("RemoveIcon");  // the mini-map kit drops the item's icon
  Destroy(&box);
  // Without an anchor in the scene the heart effect is skipped, but the health is still given.
  if (eng::GameObject* anchor = Find("PickupHealth"))
    SpawnEffect("PickupHeart", anchor->transform().position(), anchor->transform().rotation(), true);
  HealthOfThePlayer += 30.f;
  prefs().SetInt("NoOfHealthBoxexCollected", prefs().GetInt("NoOfHealthBoxexCollected") + 1);
}

void PlayerController::Destination() {
  SoundController::Cue(&SoundController::PlayDestEnabledSound);
  if (HudObj) {
    NewTouch::Recentre();
    HudObj->SetActive(false);
  }
  if (FinalPosObj) FinalPosObj->transform().setLocalRotation(eng::Euler::ToQuat({0.f, 180.f, 0.f}));
  // Leaves 2 seconds between arrival and the load of the completion scene.
  Invoke("CallLevelComplete", 2.f);
}

void PlayerController::KeyCollected(eng::GameObject& key) {
  SoundController::Cue(&SoundController::PlayKeyollectedSound);
  prefs().SetInt("CanShowkey", 1);
  if (eng::GameObject* anchor = Find("StarsForMap"))
    SpawnEffect("StarsForMap", anchor->transform().position(), anchor->transform().rotation(), true);
  key.SendMessage("RemoveIcon");
  Destroy(&key);
  // Moves the popup flag from 0 to 1 on the first key only; Start sets it back to 0.
  if (prefs().GetInt("TempForKeyPopup") == 0) prefs().SetInt("TempForKeyPopup", 1);
}

// Wakes the volume's enemies in list order; fires once: the volume switches its own box collider off.
void PlayerController::ActivationVolume(eng::GameObject& volume) {
  if (const auto* list = volume.GetComponent<MakeEnemyActive>())
    for (const auto& enemy : list->EnemyObjs) {
      // Empty entries in the list are passed over, so one missing enemy does not stop the rest.
      if (!enemy) continue;
      enemy->SetActive(true);
      // Both range flags are set together, so the enemy starts out treating the player as within
      // range.
      if (auto* e = enemy->GetComponent<EnemyController>()) e->PlayerWithInRange = e->TempForStorePlayerInRange = true;
    }
  // Runs even when the volume has no enemy list.
  if (auto* box = volume.GetComponent<eng::BoxCollider>()) box->setEnabled(false);
}
