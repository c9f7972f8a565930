/*
 * Entering the widget raises the flag without a press; of these callbacks only pointer-up lowers
 * it, not leaving.
 */
#include "hero/PointerDownScript.h"

void PointerDownScript::OnPointerEnter(const eng::PointerEventData& /*event*/) { pressing = true; }

void PointerDownScript::OnPointerUp(const eng::PointerEventData& /*event*/) { pressing = false; }

void PointerDownScript::Describe(eng::ClassBuilder<PointerDownScript>& c) {
  c.Field("pressing", &PointerDownScript::pressing);
}
