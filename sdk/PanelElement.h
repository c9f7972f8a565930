#pragma once

#include <string>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace sdk {

// The panels the sdk draws itself (toasts, dialogs, the exit page, the ad overlay) are built from
// rectangles placed on a parent; this makes one, on the parent's layer.
class PanelElement {
 public:
  static eng::GameObject& Create(eng::Engine& engine, eng::GameObject& parent, const std::string& name, float x,
                                 float y, float w, float h);
};

}  // namespace sdk
