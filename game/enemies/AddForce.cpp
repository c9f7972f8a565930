/*
 * Pushes its own rigidbody forward once at Start, and does nothing without one.
 */
#include "enemies/AddForce.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

void AddForce::Start() {
  if (auto* body = gameObject().GetComponent<eng::Rigidbody>())
    body->AddForce(transform().forward() * 500.f, eng::ForceMode::Acceleration);
}
