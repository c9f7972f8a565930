#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// A field value in a scene or prefab file that does not fit the field.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace eng
