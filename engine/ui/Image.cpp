/*
 * Limits the fill amount to the range 0 to 1 and registers the image's fields for reflection.
 */
#include "engine/ui/Image.h"

namespace eng {

// Clamped on reading as well, because Describe binds fillAmount_ directly and values written that
// way bypass the setter.
float Image::fillAmount() const { return glm::clamp(fillAmount_, 0.f, 1.f); }

void Image::setFillAmount(float amount) { fillAmount_ = glm::clamp(amount, 0.f, 1.f); }

void Image::Describe(ClassBuilder<Image>& c) {
  c.Field("color", &Image::color)
      .Field("sprite", &Image::sprite)
      .Field("texture", &Image::texture)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace eng
