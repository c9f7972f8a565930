/*
 * Reacts only to an object named exactly "Player"; either reference may be left unset, and the
 * other one is still activated.
 */
#include "levels/ActivateTruck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void ActivateTruck::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().name() != "Player") return;
  if (HealthOfTheTruck) HealthOfTheTruck->SetActive(true);
  if (Truck) Truck->SetActive(true);
}

void ActivateTruck::Describe(eng::ClassBuilder<ActivateTruck>& c) {
  c.Field("Truck", &ActivateTruck::Truck).Field("HealthOfTheTruck", &ActivateTruck::HealthOfTheTruck);
}
