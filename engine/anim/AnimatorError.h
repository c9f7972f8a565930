#pragma once

#include <stdexcept>

namespace eng {

// An animator controller file that cannot be read; the message names the controller and the problem.
class AnimatorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace eng
