#pragma once

#include "engine/ui/PointerEventData.h"

namespace eng {

// Behaviours on a UI element (or an ancestor of the hit element) that want this pointer event.
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};

}  // namespace eng
