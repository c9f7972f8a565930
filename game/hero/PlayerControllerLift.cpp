// PlayerController's lift and throw: the prop moves between the world and the hold point.
#include "audio/SoundController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PrefStore.h"
#include "hero/CheckingWhichObjToLift.h"
#include "hero/HeroPeers.h"
#include "hero/MoveChar.h"
#include "hero/PlayerController.h"

void PlayerController::LiftUpFunction() {
  if (prefs().GetInt("CanLift") != 1) return;
  TakeProp();
  if (Throwlevel && TempForStoringLiftedObj && LiftObjPos) {
    eng::Transform& prop = TempForStoringLiftedObj->transform();
    const glm::vec3 local = prop.localPosition();
    prop.setLocalPosition({LiftObjPos->transform().localPosition().x, local.y, local.z});
    Invoke("MakeYPosSet", 0.5f);
  }
  Invoke("Test", 1.4f);
}

// Lift steps shared by the button and the C key: take the sensor's prop onto the hold point.
void PlayerController::TakeProp() {
  prefs().SetInt("LiftedTheObject", 1);
  SetInt("LiftValue", 1);
  auto* sensor = LiftObjRef ? LiftObjRef->GetComponent<CheckingWhichObjToLift>() : nullptr;
  TempForStoringLiftedObj = sensor ? sensor->LiftableObj : nullptr;
  if (!TempForStoringLiftedObj) return;
  eng::GameObject& prop = *TempForStoringLiftedObj;
  if (auto* body = prop.GetComponent<eng::Rigidbody>()) body->isKinematic = true;
  SetPropColliders(false);
  if (auto* patrol = prop.GetComponent<MoveChar>()) patrol->setEnabled(false);
  if (LiftObjPos) prop.transform().SetParent(&LiftObjPos->transform(), true);
}

void PlayerController::SetPropColliders(bool enabled) {
  if (!TempForStoringLiftedObj) return;
  if (auto* mesh = TempForStoringLiftedObj->GetComponent<eng::MeshCollider>()) mesh->setEnabled(enabled);
  if (auto* box = TempForStoringLiftedObj->GetComponent<eng::BoxCollider>()) box->setEnabled(enabled);
}

void PlayerController::Test() {
  SetInt("TestForLift", 1);
  SetCarryWeight(1.f);
}

void PlayerController::MakeYPosSet() {
  if (!IsIntroLevel || !TempForStoringLiftedObj || !LiftObjPos) return;
  eng::Transform& prop = TempForStoringLiftedObj->transform();
  const glm::vec3 local = prop.localPosition();
  prop.setLocalPosition({LiftObjPos->transform().localPosition().x, local.y - 0.0099f, local.z});
}

void PlayerController::ThrowFunction() {
  if (!TempForStoringLiftedObj) return;
  StartThrow();
  eng::Component* counter = HeroPeers::Find(*TempForStoringLiftedObj, "VehicleDamageCount");
  if (!IsDestructionLevel || HeroPeers::Number(counter, "DamageCount") <= 0.f) return;
  HeroPeers::Set(counter, "DamageCount", static_cast<int>(HeroPeers::Number(counter, "DamageCount")) - 100);
  AwardDestruction(100);
}

// Throw steps shared by the button and the V key (which awards nothing).
void PlayerController::StartThrow() {
  SetInt("LiftValue", 2);
  SetCarryWeight(0.f);
  SetInt("TestForLift", 2);
  Invoke("MakeLiftedObjThrow", 1.1f);
  if (TempForStoringLiftedObj->CompareTag("CarObj")) prefs().SetInt("HaveTheExplosion", 1);
}

void PlayerController::MakeLiftedObjThrow() {
  SoundController::Cue(&SoundController::PlayCarExplosionSound);
  prefs().SetInt("LiftedTheObject", 0);
  prefs().SetInt("CanLift", 0);
  SetCarryWeight(0.f);
  Invoke("MakeColliderTrue", 0.35f);
  if (TempForStoringLiftedObj) {
    eng::GameObject& prop = *TempForStoringLiftedObj;
    prop.transform().SetParent(nullptr, true);
    if (auto* body = prop.GetComponent<eng::Rigidbody>()) {
      body->isKinematic = false;
      body->AddForce(transform().forward() * body->mass * 20.f, eng::ForceMode::Impulse);
    }
  }
  Invoke("MakeExplosionFAlse", 1.5f);
}

void PlayerController::MakeColliderTrue() {
  SetPropColliders(true);
  TempForStoringLiftedObj = nullptr;
}

void PlayerController::MakeExplosionFAlse() { prefs().SetInt("HaveTheExplosion", 0); }
