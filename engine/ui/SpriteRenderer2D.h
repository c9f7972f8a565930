#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCodec.h"

namespace eng {

// A flat sprite in the world, in the object's local XY plane, `size` world units across
// centred on the object (screens such as the level map that are picked with a 2D ray).
class SpriteRenderer2D : public Behaviour {
 public:
  std::shared_ptr<Sprite> sprite;
  glm::vec4 color{1.f};
  glm::vec2 size{1.f, 1.f};
  int sortingOrder = 0;

  static void Describe(ClassBuilder<SpriteRenderer2D>& c);
};

}  // namespace eng
