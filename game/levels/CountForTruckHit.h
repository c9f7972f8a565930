#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class Text;
}

// A level's big target (a truck or a helicopter): counts the thrown props that hit it, brings the
// enemy waves as the count grows and, at the level's hit target, destroys the target.
class CountForTruckHit : public eng::Behaviour {
 public:
  static int NoOfHits;  // shared by every target of the level

  int MaxCountForLevelCom = 0;
  eng::Ref<eng::GameObject> Truck;
  eng::Ref<eng::GameObject> MakeEnemy1Active, MakeEnemy2Active, MakeEnemy3Active;
  eng::Ref<eng::GameObject> KeyObject;
  eng::Ref<eng::GameObject> MakeEnemy4Active;
  eng::Ref<eng::GameObject> ExplosionEffect;
  eng::Ref<eng::GameObject> CarsObject;
  eng::Ref<eng::GameObject> Car1, Car2, Car3, Car4, Car5;
  eng::Ref<eng::GameObject> HelicopterObj;
  eng::Ref<eng::GameObject> Explosion;
  eng::Ref<eng::GameObject> HelicopterObj1, HelicopterObj2;
  bool TempBoolForLevel9 = true;
  bool TempBoolForkey1 = true;
  eng::Ref<eng::Text> TempText;
  eng::Ref<eng::GameObject> HealthOfTheTruck;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void MakeTruckFalse();

  static void Describe(eng::ClassBuilder<CountForTruckHit>& c);

 private:
  void FinalHit(const std::string& scene, glm::vec3 point);
  void Level9Final();
  void Level11Final();
  void HelicopterFinal(bool hideAllParts);
  void SpawnExplosion(glm::vec3 point, bool onTruck);
  void HideHealth();
  void KeyReveal();
  void Waves(const std::array<int, 4>& at);
};
