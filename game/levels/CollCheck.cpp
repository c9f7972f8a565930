/*
 * Marks a tagged car's entry in a preference, which CarScriptForDertroyotherObj reads and clears
 * at a later collision, and then applies one impulse along the forward axis of the volume's root
 * object.
 */
#include "levels/CollCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PrefStore.h"

namespace {
constexpr float kLaunchImpulse = 10000.f;
}

// A car without a body is only marked; nothing moves it.
void CollCheck::OnTriggerEnter(eng::Collider& other) {
  if (!other.CompareTag("CarObj")) return;
  prefs().SetInt("HaveTheExplosion", 1);
  eng::Rigidbody* body = other.attachedRigidbody() ? other.attachedRigidbody() : other.gameObject().GetComponent<eng::Rigidbody>();
  if (body) body->AddForce(transform().root()->forward() * kLaunchImpulse, eng::ForceMode::Impulse);
}

void CollCheck::Describe(eng::ClassBuilder<CollCheck>& /*c*/) {}
