#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/RunOptions.h"

namespace eng {

// What an executable plugs into the shared runner: its component classes and its systems.
struct RunnerSetup {
  std::string title = "Skyline Hero";
  Engine::RegisterTypes registerTypes;
  std::function<void(Engine&)> installSystems;
};

// The command-line front end shared by the game and the test fixtures: parses the flags, runs the
// frames (headless or in a window), feeds the input script and writes the dumps. Returns the exit
// code: 0 done, 1 could not start (no display), 2 bad flags, script or scene.
class Runner {
 public:
  static int Main(int argc, char** argv, const RunnerSetup& setup);
  static int Main(const std::vector<std::string>& args, const RunnerSetup& setup);

  // Parses the flags; throws std::invalid_argument with a one-line message. Returns false for --help.
  static bool Parse(const std::vector<std::string>& args, RunOptions& out);
  static std::filesystem::path DefaultDataDir();
};

}  // namespace eng
