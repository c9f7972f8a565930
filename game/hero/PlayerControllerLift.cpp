// PlayerController's lift and throw: the prop moves between the world and the hold point.
#include <glm/glm.hpp>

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

namespace {

// A released prop this far from the hero (on the ground plane) no longer overlaps it: its colliders
// come back then, so a target close in front is struck rather than flown into.
constexpr float kClearOfHero = 1.5f;

}  // namespace

void PlayerController::LiftUpFunction() {
  if (prefs().GetInt("CanLift") != 1 || !TakeProp()) return;
  if (Throwlevel && LiftObjPos) {
    eng::Transform& prop = TempForStoringLiftedObj->transform();
    const glm::vec3 local = prop.localPosition();
    prop.setLocalPosition({LiftObjPos->transform().localPosition().x, local.y, local.z});
    Invoke("MakeYPosSet", 0.5f);
  }
  Invoke("Test", 1.4f);
}

// Lift steps shared by the button and the C key: take the sensor's prop onto the hold point. Hands
// that already hold a prop, or a throw on its way, take nothing (the held prop would be dropped from
// the hero's mind while it stays on the hold point).
bool PlayerController::TakeProp() {
  if (TempForStoringLiftedObj || m_ThrowPending) return false;
  auto* sensor = LiftObjRef ? LiftObjRef->GetComponent<CheckingWhichObjToLift>() : nullptr;
  if (!sensor || !sensor->LiftableObj) return false;
  prefs().SetInt("LiftedTheObject", 1);
  SetInt("LiftValue", 1);
  TempForStoringLiftedObj = sensor->LiftableObj;
  eng::GameObject& prop = *TempForStoringLiftedObj;
  if (auto* body = prop.GetComponent<eng::Rigidbody>()) body->isKinematic = true;
  SetPropColliders(&prop, false);
  if (auto* patrol = prop.GetComponent<MoveChar>()) patrol->setEnabled(false);
  if (LiftObjPos) prop.transform().SetParent(&LiftObjPos->transform(), true);
  return true;
}

void PlayerController::SetPropColliders(eng::GameObject* prop, bool enabled) {
  if (!prop) return;
  if (auto* mesh = prop->GetComponent<eng::MeshCollider>()) mesh->setEnabled(enabled);
  if (auto* box = prop->GetComponent<eng::BoxCollider>()) box->setEnabled(enabled);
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
  if (!StartThrow()) return;
  eng::Component* counter = HeroPeers::Find(*TempForStoringLiftedObj, "VehicleDamageCount");
  if (!IsDestructionLevel || HeroPeers::Number(counter, "DamageCount") <= 0.f) return;
  HeroPeers::Set(counter, "DamageCount", static_cast<int>(HeroPeers::Number(counter, "DamageCount")) - 100);
  AwardDestruction(100);
}

// Throw steps shared by the button and the V key (which awards nothing). One release per carried
// prop: the button, the key and every enemy close by ask for it again each frame until it comes.
bool PlayerController::StartThrow() {
  if (!TempForStoringLiftedObj || m_ThrowPending) return false;
  m_ThrowPending = true;
  CancelInvoke("Test");  // a throw before the carry pose: the pose must not follow the release
  SetInt("LiftValue", 2);
  SetCarryWeight(0.f);
  SetInt("TestForLift", 2);
  Invoke("MakeLiftedObjThrow", 1.1f);
  if (TempForStoringLiftedObj->CompareTag("CarObj")) prefs().SetInt("HaveTheExplosion", 1);
  return true;
}

void PlayerController::MakeLiftedObjThrow() {
  SoundController::Cue(&SoundController::PlayCarExplosionSound);
  prefs().SetInt("LiftedTheObject", 0);
  prefs().SetInt("CanLift", 0);
  SetCarryWeight(0.f);
  m_ThrowPending = false;
  m_ReleasedProp = TempForStoringLiftedObj;
  TempForStoringLiftedObj = nullptr;
  Invoke("MakeColliderTrue", 0.35f);
  if (m_ReleasedProp) {
    eng::GameObject& prop = *m_ReleasedProp;
    prop.transform().SetParent(nullptr, true);
    if (auto* body = prop.GetComponent<eng::Rigidbody>()) {
      body->isKinematic = false;
      body->AddForce(transform().forward() * body->mass * 20.f, eng::ForceMode::Impulse);
    }
    ReleasedPropClear();
  }
  Invoke("MakeExplosionFAlse", 1.5f);
}

// The released prop's colliders come back once it is clear of the hero, at the latest 0.35 s after
// the release; a prop lifted in between keeps its own colliders off.
void PlayerController::ReleasedPropClear() {
  if (!m_ReleasedProp) return;
  const glm::vec3 away = m_ReleasedProp->transform().position() - transform().position();
  if (glm::length(glm::vec2(away.x, away.z)) >= kClearOfHero) MakeColliderTrue();
}

void PlayerController::MakeColliderTrue() {
  SetPropColliders(m_ReleasedProp.get(), true);
  m_ReleasedProp = nullptr;
}

void PlayerController::MakeExplosionFAlse() { prefs().SetInt("HaveTheExplosion", 0); }
