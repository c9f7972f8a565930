/*
 * Keeps the physics world's list of colliders in step with each collider's lifecycle, and finds
 * the body a collider moves with. Without a PhysicsSystem the lifecycle hooks do nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

PhysicsSystem* Collider::system() const { return engine().GetSystem<PhysicsSystem>(); }

void Collider::OnEnable() {
  if (PhysicsSystem* s = system()) s->world().AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsSystem* s = system()) s->world().RemoveCollider(*this, true);
}

void Collider::OnRemoved() {
  if (PhysicsSystem* s = system()) s->world().RemoveCollider(*this, false);
}

// Walks from the collider's own object up through its parents. The nearest active and enabled body
// wins; a disabled one is passed over in favour of one higher up.
Rigidbody* Collider::attachedRigidbody() const {
  // Every contact asks this; the cached single lookup answers unless an object carries two bodies.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    Rigidbody* first = t->gameObject().GetComponent<Rigidbody>();
    if (!first) continue;
    if (first->isActiveAndEnabled()) return first;
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

glm::vec3 Collider::worldCenter() const { return transform().TransformPoint(center); }

}  // namespace eng
