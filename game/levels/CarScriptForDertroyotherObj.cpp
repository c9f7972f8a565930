/*
 * Turns one collision into a series of independent reactions, picked by the tag and name of the
 * object that was hit, and then retires the behaviour through delayed calls. The struck enemy and
 * truck are kept in fields because those delayed calls take no arguments. An enemy strike sets a
 * flag that shuts out all further collisions. The explosion depends on a stored preference that
 * CollCheck sets and this code clears.
 */
#include "levels/CarScriptForDertroyotherObj.h"

#include "enemies/EnemyController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Euler.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/store/PrefStore.h"

namespace {

// An object without a body gets one here, so callers can apply an impulse without checking first.
eng::Rigidbody& BodyOf(eng::GameObject& go) {
  if (auto* rb = go.GetComponent<eng::Rigidbody>()) return *rb;
  return *go.AddComponent<eng::Rigidbody>();
}

}  // namespace

// Every check whose condition holds runs, in this order.
void CarScriptForDertroyotherObj::OnCollisionEnter(const eng::Collision& collision) {
  if (struckEnemy_ || !collision.gameObject) return;
  eng::GameObject& other = *collision.gameObject;
  // Comes before the tag checks, so a pending explosion goes off whatever kind of object is hit.
  CallExplosion();
  if (other.CompareTag("Road") && !collision.contacts.empty()) RoadCrack(collision.contacts.front().point);
  if (other.CompareTag("Lamp")) {
    KnockLoose(other, 2.f);
    // The new tag lets CountForTruckHit count the lamp as a prop, and it also means the lamp no
    // longer matches the "Lamp" check above.
    other.setTag("LiftableObj");
  }
  if (other.CompareTag("Hidrant")) KnockLoose(other, 5.f);
  if (other.CompareTag("CarObj")) Push(other, 2.f);
  if (other.name() == "Enemy") StrikeEnemy(other);
  if (other.name() == "Truck") {
    // The truck keeps its tag for another 0.2 seconds; MAkeTagFalse then finds it through this
    // reference.
    TempForStorinCol1 = eng::Ref<eng::GameObject>(&other);
    Invoke("MAkeTagFalse", 0.2f);
  }
  // The first such contact starts the one-second farewell; later ones do not push it back.
  if (!other.CompareTag("Player") && !other.CompareTag("CarObj") && !IsInvoking("MakeThisFalse"))
    Invoke("MakeThisFalse", 1.f);
}

// Lies flat on the road, a little above it so it never fights the road's own faces.
void CarScriptForDertroyotherObj::RoadCrack(glm::vec3 point) {
  if (!resources().HasPrefab("RoadCrack")) return;
  eng::GameObject* crack = Instantiate(resources().LoadPrefab("RoadCrack"), point, glm::quat(1, 0, 0, 0));
  if (!crack) return;
  crack->transform().setRotation(eng::Euler::ToQuat({90.f, 0.f, 0.f}));
  // The rotation has just tipped the crack's own axes, so a local step along y would slide it over
  // the road; the world-space step lifts it by 0.1.
  crack->transform().Translate({0.f, 0.1f, 0.f}, eng::Space::World);
}

// The push follows this prop's own forward axis, not the direction of the contact.
void CarScriptForDertroyotherObj::KnockLoose(eng::GameObject& other, float impulse) {
  BodyOf(other).AddForce(transform().forward() * impulse, eng::ForceMode::Impulse);
}

// Unlike KnockLoose this adds no body, so a car without one is left as it is.
void CarScriptForDertroyotherObj::Push(eng::GameObject& other, float impulse) {
  if (auto* rb = other.GetComponent<eng::Rigidbody>())
    rb->AddForce(transform().forward() * impulse, eng::ForceMode::Impulse);
}

// The enemy is bowled over with its body set free; half a second later the body is frozen again so
// the enemy can stand and walk its navigation mesh, and the prop lets go.
void CarScriptForDertroyotherObj::StrikeEnemy(eng::GameObject& enemy) {
  TempForStorinCol = eng::Ref<eng::GameObject>(&enemy);
  eng::Rigidbody& body = BodyOf(enemy);
  body.AddForce(transform().forward() * 250.f, eng::ForceMode::Impulse);
  body.constraints = eng::RigidbodyConstraints::None;
  body.isKinematic = false;
  body.AddForce(-enemy.transform().forward() * 250.f, eng::ForceMode::Impulse);
  if (auto* animator = enemy.GetComponent<eng::Animator>()) animator->CrossFade("FallDown1", 0.25f);
  if (auto* controller = enemy.GetComponent<EnemyController>()) controller->HealthOfTheEnemy -= 100.f;
  struckEnemy_ = true;
  Invoke("FreezeRigidBody", 0.5f);
}

void CarScriptForDertroyotherObj::MAkeTagFalse() {
  if (TempForStorinCol1) TempForStorinCol1->setTag("None");
}

void CarScriptForDertroyotherObj::MakeThisFalse() { Destroy(this); }

void CarScriptForDertroyotherObj::FreezeRigidBody() {
  if (TempForStorinCol)
    if (auto* body = TempForStorinCol->GetComponent<eng::Rigidbody>()) {
      body->constraints = eng::RigidbodyConstraints::FreezeAll;
      body->isKinematic = true;
    }
  TempForStorinCol = {};
  Destroy(this);
}

void CarScriptForDertroyotherObj::CallExplosion() {
  // The preference is shared by all props, so the first one to hit something uses it up, even if
  // it has no "Explosion1" child to show.
  if (prefs().GetInt("HaveTheExplosion") != 1) return;
  prefs().SetInt("HaveTheExplosion", 0);
  if (eng::Transform* blast = transform().Find("Explosion1")) blast->gameObject().SetActive(true);
}

// The names passed to Invoke above are registered as methods here; keep both spellings the same
// when renaming.
void CarScriptForDertroyotherObj::Describe(eng::ClassBuilder<CarScriptForDertroyotherObj>& c) {
  c.Field("TempForStorinCol", &CarScriptForDertroyotherObj::TempForStorinCol)
      .Field("TempForStorinCol1", &CarScriptForDertroyotherObj::TempForStorinCol1)
      .Field("CountForEnemyDamage", &CarScriptForDertroyotherObj::CountForEnemyDamage)
      .Field("ExplosionEffect", &CarScriptForDertroyotherObj::ExplosionEffect)
      .Method("MAkeTagFalse", &CarScriptForDertroyotherObj::MAkeTagFalse)
      .Method("MakeThisFalse", &CarScriptForDertroyotherObj::MakeThisFalse)
      .Method("FreezeRigidBody", &CarScriptForDertroyotherObj::FreezeRigidBody)
      .Method("CallExplosion", &CarScriptForDertroyotherObj::CallExplosion);
}
