#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace skytest {

// The whole file as text; empty when it cannot be read (the caller's assertion says what was expected).
inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace skytest
