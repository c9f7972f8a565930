#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/ScreenRect.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {

class Canvas;

// Layout of a UI element inside its parent's rectangle by anchors, pivot and size (in canvas units).
//
// Position rule: the object's Transform stays the truth for where the element is.
// Under a canvas the transforms are kept so that world positions are screen pixels: the canvas
// object sits at the screen centre scaled by its scale factor, and each element's localPosition
// is its pivot relative to the parent's pivot. anchoredPosition is the pivot's offset from the
// anchor reference point. Layout (UiSystem::Layout, every frame) writes localPosition from
// anchoredPosition; a move of the Transform made since the last layout (a tween, game code) is
// first folded into anchoredPosition, so both ways of moving an element agree.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.f, 100.f};

  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  // Moves the Transform by the same amount at once.
  void setAnchoredPosition(glm::vec2 p);

  // Size of the rectangle in canvas units (walks up to the canvas).
  glm::vec2 size() const;
  // Local rectangle relative to the pivot: x, y = bottom-left corner.
  ScreenRect rect() const;
  // Screen-pixel corners: bottom-left, top-left, top-right, bottom-right (after Layout).
  std::array<glm::vec2, 4> ScreenCorners() const;
  // Axis-aligned screen bounds of the corners.
  ScreenRect ScreenBounds() const;
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // The root canvas above (or on) this object, nullptr when none.
  Canvas* rootCanvas() const;
  // Places this element's Transform from its layout (see the class comment).
  void ApplyLayout();

  static void Describe(ClassBuilder<RectTransform>& c);

 private:
  glm::vec2 parentSize() const;
  glm::vec2 anchorReference() const;  // in the parent's local space, relative to its pivot

  glm::vec2 anchoredPosition_{0.f};
  glm::vec2 lastLocal_{0.f};
  bool laidOut_ = false;
};

}  // namespace eng
