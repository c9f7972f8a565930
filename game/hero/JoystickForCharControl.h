#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

// A joystick whose knob chases the primary pointer wherever it is held, and glides home otherwise.
class JoystickForCharControl : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  eng::Ref<eng::GameObject> button;
  glm::vec3 initPos{0.f};
  bool active = false;
  static float Xvalue;
  static float Yvalue;
  static bool ClickingPlayerMovement;

  void Start() override;
  void Update() override;
  void OnPointerDown(const eng::PointerEventData& event) override;
  void OnPointerUp(const eng::PointerEventData& event) override;

  static void Describe(eng::ClassBuilder<JoystickForCharControl>& c);
};
