/*
 * Registers the renderer's fields under their scene names; the sprite itself is read and written
 * through its FieldCodec.
 */
#include "engine/ui/SpriteRenderer2D.h"

namespace eng {

void SpriteRenderer2D::Describe(ClassBuilder<SpriteRenderer2D>& c) {
  c.Field("sprite", &SpriteRenderer2D::sprite)
      .Field("color", &SpriteRenderer2D::color)
      .Field("size", &SpriteRenderer2D::size)
      .Field("sortingOrder", &SpriteRenderer2D::sortingOrder);
}

}  // namespace eng
