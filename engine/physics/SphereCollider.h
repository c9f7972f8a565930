/*
 * A collider that adds just a radius, given before scaling.
 */
#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  static void Describe(ClassBuilder<SphereCollider>& c);
};

}  // namespace eng
