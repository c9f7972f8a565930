#pragma once

namespace eng {

// A rectangle on screen in pixels: (x, y) is its bottom-left corner.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

}  // namespace eng
