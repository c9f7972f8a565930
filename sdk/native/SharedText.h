#pragma once

#include <string>

namespace sdk::native {

// One share request: the subject line and the text offered to the chosen app.
struct SharedText {
  std::string subject;
  std::string text;
};

}  // namespace sdk::native
