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
// code; every way of ending other than kDone prints one line on standard error.
class Runner {
 public:
  static constexpr int kDone = 0;
  static constexpr int kNoDisplay = 1;  // the window cannot be shown
  static constexpr int kBadInput = 2;   // bad flags, input script or scene, or an unwritable dump
  static constexpr int kFault = 3;      // an exception escaped the run, or memory ran out

  // The process entry: also sends log lines to standard error, which leaves standard output to the dumps.
  static int Main(int argc, char** argv, const RunnerSetup& setup);
  static int Main(const std::vector<std::string>& args, const RunnerSetup& setup);

  // Parses the flags; throws std::invalid_argument with a one-line message. Returns false for --help.
  static bool Parse(const std::vector<std::string>& args, RunOptions& out);
  static std::filesystem::path DefaultDataDir();
  // Prints "skylinehero: MESSAGE" as one line on standard error and returns `code`.
  static int Report(int code, std::string message);

 private:
  static int Run(const std::vector<std::string>& args, const RunnerSetup& setup);
};

}  // namespace eng
