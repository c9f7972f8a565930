#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace eng {
class Text;
}

// A joystick for multi-touch screens: its knob chases the finger that pressed it, so several of
// them can be held at once.
class UiMultiTouch : public eng::Behaviour,
                     public eng::IPointerDownHandler,
                     public eng::IPointerUpHandler,
                     public eng::IPointerEnterHandler {
 public:
  eng::Ref<eng::GameObject> button;
  glm::vec3 initPos{0.f};
  bool pressing = false;
  bool Using = false;
  eng::Ref<eng::Text> Text1;
  static float Xvalue;
  static float Yvalue;

  void Start() override;
  void Update() override;
  void OnPointerDown(const eng::PointerEventData& event) override;
  void OnPointerUp(const eng::PointerEventData& event) override;
  void OnPointerEnter(const eng::PointerEventData& event) override;

  static void Describe(eng::ClassBuilder<UiMultiTouch>& c);

 private:
  glm::vec2 PressingPointer() const;

  int finger_ = -1;
};
