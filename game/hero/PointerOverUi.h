#pragma once

namespace eng {
class Behaviour;
}

// Whether the primary pointer is over a UI element; false when the scene runs without a UI system.
class PointerOverUi {
 public:
  static bool Check(const eng::Behaviour& from);
};
