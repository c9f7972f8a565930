#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCodec.h"

namespace eng {

// The press look of a kit button: while a finger holds it, the image shows `pressedSprite` (the
// bevel gone) and the button shrinks to `pressedScale`; on release it springs back with a punch.
class ButtonPress : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  std::shared_ptr<Sprite> pressedSprite;
  float pressedScale = 0.95f;
  float punch = 0.08f;

  bool pressed() const { return pressed_; }
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDisable() override;

  static void Describe(ClassBuilder<ButtonPress>& c);

 private:
  void Release(bool springBack);

  bool pressed_ = false;
  glm::vec3 restScale_{1.f};
  std::shared_ptr<Sprite> restSprite_;
};

}  // namespace eng
