#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCodec.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCodec.h"
#include "engine/ui/UiPainter.h"

namespace eng {

// A coloured or sprite rectangle; with a fill method only part of it shows (bars, radial timers).
// A `texture` (a camera's picture, Texture::Of(renderTexture)) is shown instead of the sprite.
class Image : public Behaviour {
 public:
  using FillMethod = UiPainter::FillMethod;

  glm::vec4 color{1.f};
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Texture> texture;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool raycastTarget = true;

  float fillAmount() const;
  void setFillAmount(float amount);

  static void Describe(ClassBuilder<Image>& c);

 private:
  float fillAmount_ = 1.f;
};

}  // namespace eng
