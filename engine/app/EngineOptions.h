#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

// How one run of the engine is set up.
struct EngineOptions {
  std::filesystem::path assetsDir;
  std::filesystem::path dataDir;
  std::string screenSet = "classic";
  std::uint32_t seed = 0;
  bool headless = true;
  // The publisher's base address for this run; empty: the deployment setting; "off": no network.
  std::string publisher;
};

}  // namespace eng
