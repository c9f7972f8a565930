#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/IPointerDownHandler.h"

// A camera joystick: once pressed, its knob chases any moving finger until a finger lifts.
class JoystickForCamControl : public eng::Behaviour, public eng::IPointerDownHandler {
 public:
  eng::Ref<eng::GameObject> button;
  glm::vec3 initPos{0.f};
  bool active = false;
  static float Xvalue;
  static float Yvalue;

  void Start() override;
  void Update() override;
  void OnPointerDown(const eng::PointerEventData& event) override;

  static void Describe(eng::ClassBuilder<JoystickForCamControl>& c);
};
