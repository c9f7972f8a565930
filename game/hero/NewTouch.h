#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace eng {
class Image;
}

// The movement joystick on its background image; the knob is the first child.
class NewTouch : public eng::Behaviour,
                 public eng::IPointerDownHandler,
                 public eng::IDragHandler,
                 public eng::IPointerUpHandler {
 public:
  eng::Ref<eng::Image> bgImage;
  static eng::Ref<eng::Image> joystickImage;
  static glm::vec3 InputVector;
  static NewTouch* Instance;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPointerDown(const eng::PointerEventData& event) override;
  void OnDrag(const eng::PointerEventData& event) override;
  void OnPointerUp(const eng::PointerEventData& event) override;
  void MakeCentre();
  // Stick back to zero and the knob to the centre (used on death, pop-ups and the destination).
  static void Recentre();

  static void Describe(eng::ClassBuilder<NewTouch>& c);
};
