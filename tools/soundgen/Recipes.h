#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// How each of the game's clips is made, by clip name.
class Recipes {
 public:
  struct Recipe {
    std::string name;
    std::function<void(Synth&)> make;
    bool loop = false;
  };
  static std::vector<Recipe> All();
  // A per-name seed, so each clip has its own but fixed randomness.
  static std::uint32_t Seed(const std::string& name);
};

}  // namespace soundgen
