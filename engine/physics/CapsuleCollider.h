#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

// height is the full length including both caps; direction 0, 1, 2 = along X, Y, Z.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

  static void Describe(ClassBuilder<CapsuleCollider>& c);
};

}  // namespace eng
