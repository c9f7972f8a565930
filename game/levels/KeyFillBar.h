#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// A filled image showing a stored number against its full value: the HUD's super-power meter
// follows "PunchValue", which the hero fills and the super power empties.
class KeyFillBar : public eng::Behaviour {
 public:
  std::string Key;
  float Full = 100.f;

  void Update() override;

  static void Describe(eng::ClassBuilder<KeyFillBar>& c) {
    c.Field("Key", &KeyFillBar::Key).Field("Full", &KeyFillBar::Full);
  }
};
