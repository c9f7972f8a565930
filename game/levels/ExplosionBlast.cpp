/*
 * Gives nearby rigid bodies one outward impulse each time the effect is enabled, and lights its
 * "Flash" child until the scheduled EndFlash switches it off. An effect without that child still
 * pushes.
 */
#include "levels/ExplosionBlast.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

void ExplosionBlast::OnEnable() {
  if (eng::Transform* flash = transform().Find("Flash")) flash->gameObject().SetActive(true);
  PushNeighbours();
  Invoke("EndFlash", flashSeconds);
}

void ExplosionBlast::EndFlash() {
  if (eng::Transform* flash = transform().Find("Flash")) flash->gameObject().SetActive(false);
}

// The vehicle (or prop) the effect still hangs under is not pushed by its own blast.
void ExplosionBlast::PushNeighbours() {
  const glm::vec3 centre = transform().position();
  const eng::Transform* own = transform().root();
  // A body can own several colliders, and the overlap lists colliders; without this set a body
  // with three of them would be thrown three times as hard.
  std::set<eng::Rigidbody*> pushed;
  for (eng::Collider* collider : eng::Physics::OverlapSphere(engine(), centre, radius)) {
    eng::Rigidbody* body = collider->attachedRigidbody();
    // The insert stands last, so the null check comes first and only bodies that are really pushed
    // get recorded.
    if (!body || body->isKinematic || body->transform().root() == own || !pushed.insert(body).second) continue;
    body->AddExplosionForce(force, centre, radius, upwardsModifier, eng::ForceMode::Impulse);
  }
}

void ExplosionBlast::Describe(eng::ClassBuilder<ExplosionBlast>& c) {
  c.Field("force", &ExplosionBlast::force)
      .Field("radius", &ExplosionBlast::radius)
      .Field("upwardsModifier", &ExplosionBlast::upwardsModifier)
      .Field("flashSeconds", &ExplosionBlast::flashSeconds)
      .Method("EndFlash", &ExplosionBlast::EndFlash);
}
