#pragma once

#include <string>

namespace sdk::native {

// One share request: the subject line, the text, and the app it is addressed to (empty: the
// player picks one from the share sheet).
struct SharedText {
  std::string subject;
  std::string text;
  std::string targetApp;
};

}  // namespace sdk::native
