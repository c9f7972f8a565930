#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerUpHandler.h"

// Press state of a widget: set when a pointer comes over it, cleared when the press on it lifts.
class PointerDownScript : public eng::Behaviour, public eng::IPointerEnterHandler, public eng::IPointerUpHandler {
 public:
  bool pressing = false;

  void OnPointerEnter(const eng::PointerEventData& event) override;
  void OnPointerUp(const eng::PointerEventData& event) override;

  static void Describe(eng::ClassBuilder<PointerDownScript>& c);
};
