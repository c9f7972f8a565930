#pragma once

#include "engine/ui/PointerEventData.h"

namespace eng {

// Called every frame the pressing finger moves, on the handler that took the press.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

}  // namespace eng
