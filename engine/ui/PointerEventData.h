#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace eng {

class Camera;
class GameObject;

// What a pointer handler learns about the finger that caused the event.
struct PointerEventData {
  int pointerId = 0;                   // the finger id
  glm::vec2 position{0.f};             // screen pixels, origin bottom-left
  glm::vec2 delta{0.f};                // movement since the previous frame
  glm::vec2 pressPosition{0.f};        // where the finger went down
  Ref<GameObject> pointerPress;        // the object that received the press (empty before it)
  Ref<GameObject> pointerCurrent;      // the topmost raycast target under the finger now
  Camera* pressEventCamera = nullptr;  // the canvas camera; nullptr for an overlay canvas
};

}  // namespace eng
