#pragma once

#include "engine/ui/PointerEventData.h"

namespace eng {

// Behaviours on a UI element (or an ancestor of the hit element) that want this pointer event.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

}  // namespace eng
