#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

// Press state published class-wide and echoed to the debug log every frame (a touch probe).
class Test : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  static bool active;

  void Update() override;
  void OnPointerDown(const eng::PointerEventData& event) override;
  void OnPointerUp(const eng::PointerEventData& event) override;

  static void Describe(eng::ClassBuilder<Test>& c);
};
