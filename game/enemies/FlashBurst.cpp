/*
 * Grows the object's scale linearly from a fifth of `size` to full size, until the Destroy queued
 * in Start removes it.
 */
#include "enemies/FlashBurst.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void FlashBurst::Start() {
  transform().setLocalScale(glm::vec3(0.2f * size));
  Destroy(&gameObject(), lifetime);
}

void FlashBurst::Update() {
  age_ += time().deltaTime();
  const float t = std::clamp(age_ / std::max(lifetime, 1e-3f), 0.f, 1.f);
  transform().setLocalScale(glm::vec3(size * (0.2f + 0.8f * t)));
}
