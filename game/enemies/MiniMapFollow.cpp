#include "enemies/MiniMapFollow.h"

#include "engine/core/GameObject.h"

void MiniMapFollow::LateUpdate() {
  if (target) transform().setPosition(target->position());
}
