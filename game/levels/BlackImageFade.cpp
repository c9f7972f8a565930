/*
 * Reads the animator after the frame's ordinary updates and writes just the alpha of the image;
 * the other colour channels keep their values.
 */
#include "levels/BlackImageFade.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

float BlackImageFade::AlphaOf(const std::string& state, float normalizedTime, float current) {
  // Times past the end are held at it: 1.3 counts as 1, so "FadeAway" stays clear.
  const float t = std::clamp(normalizedTime, 0.f, 1.f);
  if (state == "Black") return 1.f;
  if (state == "FadeAway") return 1.f - t;
  if (state == "FadeToBlack") return t;
  return current;
}

void BlackImageFade::LateUpdate() {
  auto* animator = gameObject().GetComponent<eng::Animator>();
  auto* image = gameObject().GetComponent<eng::Image>();
  if (!animator || !image) return;
  const eng::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  image->color.a = AlphaOf(state.name, state.normalizedTime, image->color.a);
}
