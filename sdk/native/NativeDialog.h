#pragma once

#include <string>

namespace sdk::native {

// A native two-button dialog: the message and the labels of its positive and negative buttons.
struct NativeDialog {
  std::string message;
  std::string positive;
  std::string negative;
};

}  // namespace sdk::native
