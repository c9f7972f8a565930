/*
 * When the "Player" object enters the trigger, clears both range flags on the EnemyController of
 * each listed enemy.
 */
#include "enemies/MakeEnemyInActive.h"

#include <spdlog/spdlog.h>

#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

// Only the hero's own tag counts; enemies and props pass through.
void MakeEnemyInActive::OnTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  spdlog::info("Eteeee");
  // Empty references and objects without an EnemyController are passed over, so the list may hold
  // either.
  for (const auto& enemy : EnemyObjs)
    if (auto* e = enemy ? enemy->GetComponent<EnemyController>() : nullptr)
      e->PlayerWithInRange = e->TempForStorePlayerInRange = false;
}

void MakeEnemyInActive::Describe(eng::ClassBuilder<MakeEnemyInActive>& c) {
  c.Field("EnemyObjs", &MakeEnemyInActive::EnemyObjs);
}
