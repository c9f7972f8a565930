/*
 * A box shape whose size defaults to one unit along each axis.
 */
#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.f};

  static void Describe(ClassBuilder<BoxCollider>& c);
};

}  // namespace eng
