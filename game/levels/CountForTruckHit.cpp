/*
 * Keeps one hit count for the whole level and acts on it in two places. Update compares it with
 * the wave table every frame, while the collision that brings it to MaxCountForLevelCom runs the
 * ending for the active scene. Both choices go by scene name, so a new level needs a row in the
 * table for its waves and a branch in FinalHit for its ending. Start must run before the first
 * hit, because it resets the static count and the key flag.
 */
#include "levels/CountForTruckHit.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "levels/CarScriptForDertroyotherObj.h"
#include "levels/ExplosionBlast.h"
#include "levels/LevelTasks.h"

int CountForTruckHit::NoOfHits = 0;

namespace {

// An unset reference is skipped, so a scene need not fill every field.
void Show(eng::Ref<eng::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The renderers go, the objects (and their colliders) stay.
void HideMeshes(eng::Ref<eng::GameObject>& object) {
  if (!object) return;
  for (eng::MeshRenderer* r : object->GetComponentsInChildren<eng::MeshRenderer>(true)) r->setEnabled(false);
}

// Hit thresholds of the four waves per scene; 0 means the wave does not come by count.
struct WaveRow {
  const char* scene;
  std::array<int, 4> at;
};
// In "Level11" the hits 1, 2, 4 and 5 bring waves 1 to 4. In "Level9" the fifth hit brings the
// third wave, and the 0 leaves the fourth out.
constexpr std::array<WaveRow, 5> kWaves{{{"Level9", {1, 3, 5, 0}},
                                         {"Level11", {1, 2, 4, 5}},
                                         {"Level15", {1, 2, 4, 0}},
                                         {"Level19", {1, 2, 4, 0}},
                                         {"Level20", {1, 2, 4, 0}}}};

}  // namespace

void CountForTruckHit::Start() {
  // A static keeps its value when a scene is loaded again, so without this a replay would go on
  // from the old count.
  NoOfHits = 0;
  TempBoolForLevel9 = true;
  TempBoolForkey1 = true;
}

void CountForTruckHit::Update() {
  const std::string& scene = scenes().GetActiveScene().name;
  for (const WaveRow& row : kWaves)
    if (scene == row.scene) Waves(row.at);
}

// A wave shown stays shown; activating it again changes nothing.
void CountForTruckHit::Waves(const std::array<int, 4>& at) {
  // The order must match the table's columns: the first threshold belongs to MakeEnemy1Active, the
  // last to MakeEnemy4Active.
  const std::array<eng::Ref<eng::GameObject>*, 4> waves{&MakeEnemy1Active, &MakeEnemy2Active, &MakeEnemy3Active,
                                                        &MakeEnemy4Active};
  // The test for a positive threshold matters before the first hit, when a 0 in the table would
  // equal the count and bring that wave at once.
  for (size_t i = 0; i < waves.size(); ++i)
    if (at[i] > 0 && NoOfHits == at[i]) Show(*waves[i], true);
}

// Only thrown or loosened props count, each once: its tag is cleared at the first hit.
void CountForTruckHit::OnCollisionEnter(const eng::Collision& collision) {
  eng::GameObject* prop = collision.gameObject;
  // Lamps knocked loose by CarScriptForDertroyotherObj carry this tag too, so they count once they
  // hit the target.
  if (!prop || !prop->CompareTag("LiftableObj")) return;
  ++NoOfHits;
  // With no contact points reported, the target's own position stands in for the smoke and the
  // blast.
  const glm::vec3 point = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  if (resources().HasPrefab("Smoke")) {
    eng::GameObject* smoke = Instantiate(resources().LoadPrefab("Smoke"), point, glm::quat(1, 0, 0, 0));
    // As a child of the target, the smoke moves along with it.
    if (smoke) smoke->transform().SetParent(&transform(), true);
  }
  prop->setTag("None");
  if (auto* script = prop->GetComponent<CarScriptForDertroyotherObj>()) script->setEnabled(false);
  // Equality runs the ending for one hit alone: with a target of 3 the third hit triggers it, and
  // a fourth raises the count to 4 and passes by. A target left at 0 never matches, since the
  // count is at least 1 here.
  if (NoOfHits == MaxCountForLevelCom) FinalHit(scenes().GetActiveScene().name, point);
}

// The name can equal one scene at most, so a single ending runs; in other scenes nothing happens.
void CountForTruckHit::FinalHit(const std::string& scene, glm::vec3 point) {
  if (scene == "Level9") Level9Final();
  if (scene == "Level11") Level11Final();
  if (scene == "Level10") {
    SpawnExplosion(point, true);
    KeyReveal();
  }
  // The truck goes at once here, so the blast stays in the world instead of going with it.
  if (scene == "Level12") {
    SpawnExplosion(point, false);
    Show(Truck, false);
    KeyReveal();
  }
  if (scene == "Level15") HelicopterFinal(true);
  if (scene == "Level19" || scene == "Level20") HelicopterFinal(false);
}

// The truck stays in view with its animation stopped while the effect plays, and MakeTruckFalse
// hides it 1.5 seconds later.
void CountForTruckHit::Level9Final() {
  HideHealth();
  Show(ExplosionEffect, true);
  if (Truck)
    if (auto* animator = Truck->GetComponent<eng::Animator>()) animator->setEnabled(false);
  LevelTasks::FlipFirst(*this);
  LevelTasks::AddCompleted(*this);
  TempBoolForLevel9 = false;
  Invoke("MakeTruckFalse", 1.5f);
}

// Takes the five cars away in the same call that shows the effect; the Truck reference is not
// touched.
void CountForTruckHit::Level11Final() {
  HideHealth();
  LevelTasks::FlipFirst(*this);
  Show(ExplosionEffect, true);
  for (auto* car : {&Car1, &Car2, &Car3, &Car4, &Car5}) Show(*car, false);
}

// "Level15" hides all three parts and shows its key without asking the flag; "Level19" and
// "Level20" take the second part away and reveal the key once ("Level20" also sends wave 4).
void CountForTruckHit::HelicopterFinal(bool hideAllParts) {
  HideHealth();
  LevelTasks::FlipFirst(*this);
  // The table holds 0 for the fourth wave of "Level20", so that wave comes from here and not from
  // the count.
  if (scenes().GetActiveScene().name == "Level20") Show(MakeEnemy4Active, true);
  HideMeshes(HelicopterObj);
  if (hideAllParts) {
    HideMeshes(HelicopterObj1);
    HideMeshes(HelicopterObj2);
  } else {
    Show(HelicopterObj1, false);
  }
  Show(Explosion, true);
  if (!hideAllParts) {
    KeyReveal();
  } else if (KeyObject) {
    KeyObject->SetActive(true);
    TempBoolForkey1 = false;
  }
}

// Does nothing when the prefab is missing. With onTruck set, the blast becomes a child of Truck
// and follows it; otherwise, or with no Truck assigned, it stays where the prop struck.
void CountForTruckHit::SpawnExplosion(glm::vec3 point, bool onTruck) {
  if (!resources().HasPrefab("Explosion")) return;
  eng::GameObject* blast = Instantiate(resources().LoadPrefab("Explosion"), point, glm::quat(1, 0, 0, 0));
  if (!blast) return;
  // A prefab that already carries the component keeps its own, so the blast is not doubled.
  if (!blast->GetComponent<ExplosionBlast>())
    blast->AddComponent<ExplosionBlast>();  // the truck's blast throws what is near
  if (Truck && onTruck) blast->transform().SetParent(&Truck->transform(), true);
}

void CountForTruckHit::HideHealth() { Show(HealthOfTheTruck, false); }

// The flag is cleared with the first reveal, so if the key is hidden afterwards a second call does
// not bring it back.
void CountForTruckHit::KeyReveal() {
  if (!KeyObject || !TempBoolForkey1) return;
  KeyObject->SetActive(true);
  TempBoolForkey1 = false;
}

// Called by name through Invoke in Level9Final, so the registration in Describe must keep the same
// spelling.
void CountForTruckHit::MakeTruckFalse() { Show(Truck, false); }

void CountForTruckHit::Describe(eng::ClassBuilder<CountForTruckHit>& c) {
  // The hit count belongs to the class and not to an instance, so it is registered as a static,
  // unlike the fields below.
  c.Static("NoOfHits", &CountForTruckHit::NoOfHits)
      .Field("MaxCountForLevelCom", &CountForTruckHit::MaxCountForLevelCom)
      .Field("Truck", &CountForTruckHit::Truck)
      .Field("MakeEnemy1Active", &CountForTruckHit::MakeEnemy1Active)
      .Field("MakeEnemy2Active", &CountForTruckHit::MakeEnemy2Active)
      .Field("MakeEnemy3Active", &CountForTruckHit::MakeEnemy3Active)
      .Field("KeyObject", &CountForTruckHit::KeyObject)
      .Field("MakeEnemy4Active", &CountForTruckHit::MakeEnemy4Active)
      .Field("ExplosionEffect", &CountForTruckHit::ExplosionEffect)
      .Field("CarsObject", &CountForTruckHit::CarsObject)
      .Field("Car1", &CountForTruckHit::Car1)
      .Field("Car2", &CountForTruckHit::Car2)
      .Field("Car3", &CountForTruckHit::Car3)
      .Field("Car4", &CountForTruckHit::Car4)
      .Field("Car5", &CountForTruckHit::Car5)
      .Field("HelicopterObj", &CountForTruckHit::HelicopterObj)
      .Field("Explosion", &CountForTruckHit::Explosion)
      .Field("HelicopterObj1", &CountForTruckHit::HelicopterObj1)
      .Field("HelicopterObj2", &CountForTruckHit::HelicopterObj2)
      .Field("TempBoolForLevel9", &CountForTruckHit::TempBoolForLevel9)
      .Field("TempBoolForkey1", &CountForTruckHit::TempBoolForkey1)
      .Field("TempText", &CountForTruckHit::TempText)
      .Field("HealthOfTheTruck", &CountForTruckHit::HealthOfTheTruck)
      .Method("MakeTruckFalse", &CountForTruckHit::MakeTruckFalse);
}
