#pragma once

#include <string>

namespace eng {

// The loaded scene as the game sees it.
struct Scene {
  std::string name;
  int buildIndex = -1;
  int handle = 0;
  bool isValid() const { return handle != 0; }
};

}  // namespace eng
