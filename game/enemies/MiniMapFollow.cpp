#include "enemies/MiniMapFollow.h"

#include "engine/core/GameObject.h"

// Unwired (a HUD prefab shared by every level), it follows the live hero, found by name.
void MiniMapFollow::LateUpdate() {
  if (!target)
    if (eng::GameObject* hero = Find("Player")) target = &hero->transform();
  if (target) transform().setPosition(target->position());
}
