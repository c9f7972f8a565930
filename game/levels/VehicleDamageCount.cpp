#include "levels/VehicleDamageCount.h"

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/store/PrefStore.h"

void VehicleDamageCount::Start() { TempBool = true; }

// Counted in the frame the points run out, not when the wreck appears.
void VehicleDamageCount::Update() {
  if (DamageCount > 0 || !TempBool) return;
  prefs().SetInt("CountForCarsDamaged", prefs().GetInt("CountForCarsDamaged") + 1);
  Invoke("CallExplosion", 3.5f);
  TempBool = false;
}

// The explosion leaves its parent where it stands, then the parent (the vehicle's body) goes.
void VehicleDamageCount::CallExplosion() {
  if (SoundController::Static) SoundController::Static->PlayCarExplosionSound();
  if (!Level3CarExplosion) return;
  Level3CarExplosion->SetActive(true);
  eng::Transform* body = Level3CarExplosion->transform().parent();
  Level3CarExplosion->transform().SetParent(nullptr, true);
  if (body) body->gameObject().SetActive(false);
}

void VehicleDamageCount::Describe(eng::ClassBuilder<VehicleDamageCount>& c) {
  c.Field("DamageCount", &VehicleDamageCount::DamageCount)
      .Field("Level3CarExplosion", &VehicleDamageCount::Level3CarExplosion)
      .Field("TempBool", &VehicleDamageCount::TempBool)
      .Method("CallExplosion", &VehicleDamageCount::CallExplosion);
}
