#pragma once

#include <stdexcept>

namespace eng {

// A scene or prefab that cannot be loaded; the message names the file, the object and the problem.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace eng
