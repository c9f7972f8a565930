#include "hero/TempliftCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/store/PrefStore.h"

void TempliftCheck::Start() { prefs().SetInt("TempForLiftingObj", 0); }

void TempliftCheck::OnTriggerStay(eng::Collider& other) {
  if (other.CompareTag("LiftableObj") || other.CompareTag("CarObj") || other.CompareTag("LiftableStreetProp"))
    prefs().SetInt("TempForLiftingObj", 1);
}

// A leaving street prop keeps the flag: it turns into a "LiftableObj" while still in reach.
void TempliftCheck::OnTriggerExit(eng::Collider& other) {
  if (other.CompareTag("LiftableObj") || other.CompareTag("CarObj")) prefs().SetInt("TempForLiftingObj", 0);
}
