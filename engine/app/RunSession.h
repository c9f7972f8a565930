#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/OutputTarget.h"
#include "engine/app/RunOptions.h"
#include "engine/input/InputScriptPlayer.h"

namespace eng {

class RunnerScriptHost;
class SdlWindow;
struct RunnerSetup;

// The frame loop of one run: sets the store keys, loads the first scene, plays the input script
// through the frames (headless or in a window) and writes the dumps when it ends. Returns the
// runner's exit codes; a bad start or an unwritable dump prints its one line.
class RunSession {
 public:
  RunSession(const RunOptions& options, const RunnerSetup& setup);
  // `window` is null for a headless run.
  int Run(SdlWindow* window);

 private:
  static int Error(const std::string& message);
  int Start();
  bool Done() const;
  double engineTime() const;
  bool Step(float dt);
  int Headless();
  int Windowed(SdlWindow& window);
  void CapFrameRate(std::chrono::steady_clock::time_point frameStart);
  int Finish();
  void WriteDumps();

  const RunOptions& options_;
  Engine engine_;
  RunnerScriptHost* host_ = nullptr;
  std::optional<InputScriptPlayer> player_;
  std::optional<OutputTarget> trace_;
  int frames_ = 0;
};

}  // namespace eng
