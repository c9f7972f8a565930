/*
 * Turns a stored whole number into an image fill each frame, as a share of `Full`.
 */
#include "levels/KeyFillBar.h"

#include "engine/core/GameObject.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Image.h"

void KeyFillBar::Update() {
  auto* image = gameObject().GetComponent<eng::Image>();
  if (image && Full > 0.f) image->setFillAmount(static_cast<float>(prefs().GetInt(Key)) / Full);
}
