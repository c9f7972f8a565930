/*
 * Checks the hero's position at each physics step and moves a stray hero back inside the box.
 * `ReturnHeight` has to lie between the box's lower and upper y, or the returned hero would still
 * count as outside and be moved again every step.
 */
#include "levels/PlayAreaGuard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

bool PlayAreaGuard::Inside(glm::vec3 p) const {
  return p.x >= AreaMin.x && p.x <= AreaMax.x && p.z >= AreaMin.z && p.z <= AreaMax.z && p.y >= AreaMin.y &&
         p.y <= AreaMax.y;
}

glm::vec3 PlayAreaGuard::ReturnPoint(glm::vec3 p) const {
  if (Inside(p)) return p;
  // A margin wider than the area would cross over; the middle is then the only safe place.
  auto clamp = [this](float v, float lo, float hi) {
    // With x from -10 to 10 and a margin of 1, a hero at 14 returns to 9. A margin of 12 would
    // give `std::clamp` a low bound of 2 above a high of -2, which it does not allow, so x becomes
    // 0.
    return lo + Margin <= hi - Margin ? std::clamp(v, lo + Margin, hi - Margin) : (lo + hi) / 2.f;
  };
  return {clamp(p.x, AreaMin.x, AreaMax.x), ReturnHeight, clamp(p.z, AreaMin.z, AreaMax.z)};
}

void PlayAreaGuard::FixedUpdate() {
  eng::GameObject* hero = Find("Player");
  if (!hero) return;
  const glm::vec3 p = hero->transform().position();
  if (Inside(p)) return;
  hero->transform().setPosition(ReturnPoint(p));
  if (auto* body = hero->GetComponent<eng::Rigidbody>()) {
    // Speed kept from the fall or throw would carry the hero straight out again.
    body->setVelocity(glm::vec3(0.f));
    body->setAngularVelocity(glm::vec3(0.f));
  }
  ++TimesReturned;
}

void PlayAreaGuard::Describe(eng::ClassBuilder<PlayAreaGuard>& c) {
  c.Field("AreaMin", &PlayAreaGuard::AreaMin)
      .Field("AreaMax", &PlayAreaGuard::AreaMax)
      .Field("Margin", &PlayAreaGuard::Margin)
      .Field("ReturnHeight", &PlayAreaGuard::ReturnHeight)
      .Field("TimesReturned", &PlayAreaGuard::TimesReturned);
}
