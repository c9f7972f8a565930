#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Keeps the hero inside the level's streets: a hero found outside the box (thrown over a wall,
// pushed off the edge, fallen through the ground) is put back on the street at the nearest point
// inside it, standing still.
class PlayAreaGuard : public eng::Behaviour {
 public:
  glm::vec3 AreaMin{-10.f, -2.f, -10.f};  // y: below this the hero has fallen out of the world
  glm::vec3 AreaMax{10.f, 40.f, 10.f};
  float Margin = 1.f;         // how far inside the edge a returned hero stands
  float ReturnHeight = 0.5f;  // street level plus a little, so the hero lands on it
  int TimesReturned = 0;

  void FixedUpdate() override;

  // The point a hero at `p` is put back to, or `p` itself while it is inside the area.
  glm::vec3 ReturnPoint(glm::vec3 p) const;
  bool Inside(glm::vec3 p) const;

  static void Describe(eng::ClassBuilder<PlayAreaGuard>& c);
};
