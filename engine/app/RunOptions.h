#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/EngineOptions.h"

namespace eng {

// Everything the command line can ask of one run.
struct RunOptions {
  EngineOptions engine;
  std::string scene;  // empty: the build's first scene
  std::optional<int> frames;
  std::optional<double> seconds;
  // Headless frames paced to the wall clock: outside answers (the network) meet the game's time.
  bool realtime = false;
  std::vector<std::pair<std::string, int>> setInts;
  std::vector<std::pair<std::string, float>> setFloats;
  std::vector<std::pair<std::string, std::string>> setStrings;
  std::filesystem::path inputScript;
  // Dumps and the trace: a file name, or "-" for standard output.
  std::string dumpStore;
  std::string traceScenes;
  std::vector<std::string> fields;
  std::string dumpFields;
  std::string dumpObjects;
  std::filesystem::path screenshot;  // PNG of the last frame (window runs only)
};

}  // namespace eng
