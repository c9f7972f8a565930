#pragma once

#include <string>
#include <string_view>

namespace eng {
class Engine;
}

// Build settings: the store pages the screens open and the share texts. They live beside the build
// list, in the "settings" object of assets/scenes/build.json, so every screen that opens the same
// page opens the same link and a release changes them without touching code.
class BuildSettings {
 public:
  // The named setting, or an empty text when the build has none.
  static std::string Get(eng::Engine& engine, std::string_view name);
};
