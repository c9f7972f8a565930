#pragma once

#include <string>
#include <vector>

namespace sdk::native {

// One operation asked of the native library, as the stand-in records it.
struct NativeCall {
  std::string operation;
  std::vector<std::string> args;
};

}  // namespace sdk::native
