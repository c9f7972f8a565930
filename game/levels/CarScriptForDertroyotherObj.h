#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

// What a thrown or loosened prop does to what it hits: cracks the road, knocks lamps and hydrants
// loose, shoves cars, bowls one enemy over, and sets off its own explosion after a car throw.
class CarScriptForDertroyotherObj : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> TempForStorinCol;   // the enemy last struck
  eng::Ref<eng::GameObject> TempForStorinCol1;  // the truck last struck
  int CountForEnemyDamage = 0;
  eng::Ref<eng::GameObject> ExplosionEffect;

  void OnCollisionEnter(const eng::Collision& collision) override;
  void MAkeTagFalse();
  void MakeThisFalse();
  void FreezeRigidBody();
  void CallExplosion();

  static void Describe(eng::ClassBuilder<CarScriptForDertroyotherObj>& c);

 private:
  void RoadCrack(glm::vec3 point);
  void KnockLoose(eng::GameObject& other, float impulse);
  void Push(eng::GameObject& other, float impulse);
  void StrikeEnemy(eng::GameObject& enemy);

  bool struckEnemy_ = false;  // one enemy per prop; the prop does nothing more until it lets go
};
