#pragma once

// An engine system that reads the process's resident memory every few seconds of game time and
// notes it with the active scene's name, for the soak's memory curve. With a file, each sample is also
// written there at once (CSV), so a run that dies still leaves its curve.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSystem.h"

namespace eng {
class Engine;
}

struct MemorySample {
  double at;          // unscaled game seconds
  std::string scene;  // active when the sample was taken
  double mb;          // resident set, MiB
};

class MemorySampler : public eng::EngineSystem {
 public:
  using Samples = std::vector<MemorySample>;
  MemorySampler(eng::Engine& engine, double everySeconds, std::shared_ptr<Samples> out,
                const std::filesystem::path& csv = {});
  const char* name() const override { return "MemorySampler"; }
  void OnEndOfFrame() override;

  // The resident set of this process, MiB, from /proc/self/statm (0 where that cannot be read).
  static double ResidentMb();

 private:
  eng::Engine& engine_;
  double every_;
  double nextAt_ = 0.0;
  std::shared_ptr<Samples> out_;
  std::ofstream csv_;
};
