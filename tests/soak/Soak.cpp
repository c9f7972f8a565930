// The soak: the autopilot plays the classic chain headless from a fresh install for a stretch of game
// time, retrying what it loses and starting over a level it cannot finish, while the resident memory
// is sampled with the active scene. Writes the curve (CSV) and fails on a curve that is not flat
// after the warm-up. Sanitizer reports end the process with their own failing status.
//
//   soak [--minutes M] [--every S] [--curve FILE] [--table-every S] [--bound-mb B] [--settle S]
//        [--give-up S] [--work DIR] [--log on]

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/app/Runner.h"
#include "soak/MemorySampler.h"
#include "soak/SoakVerdict.h"
#include "support/autopilot/Autopilot.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  double minutes = 30.0;
  double every = 5.0;
  double tableEvery = 120.0;
  double giveUp = 300.0;
  bool log = false;
  SoakBounds bounds;
  fs::path curve;
  fs::path work;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--minutes") o.minutes = std::stod(value);
    else if (flag == "--every") o.every = std::stod(value);
    else if (flag == "--table-every") o.tableEvery = std::stod(value);
    else if (flag == "--give-up") o.giveUp = std::stod(value);
    else if (flag == "--bound-mb") o.bounds.boundMb = std::stod(value);
    else if (flag == "--settle") o.bounds.settleSeconds = std::stod(value);
    else if (flag == "--curve") o.curve = value;
    else if (flag == "--work") o.work = value;
    else if (flag == "--log") o.log = value == "on";
    else throw std::invalid_argument("unknown flag " + flag);
  }
  if (o.minutes <= 0.0 || o.every <= 0.0) throw std::invalid_argument("--minutes and --every must be above 0");
  if (o.work.empty()) o.work = fs::temp_directory_path() / ("soak-" + std::to_string(::getpid()));
  if (o.curve.empty()) o.curve = o.work / "curve.csv";
  return o;
}

int Play(const Options& o, std::shared_ptr<MemorySampler::Samples> samples) {
  AutopilotSettings pilot;
  pilot.retryLost = true;
  pilot.giveUpAfter = o.giveUp;
  pilot.log = o.log;
  eng::RunnerSetup setup;
  setup.registerTypes = RegisterGameTypes;
  setup.installSystems = [&](eng::Engine& engine) {
    Autopilot::Installer(pilot)(engine);
    engine.AddSystem(std::make_unique<MemorySampler>(engine, o.every, samples, o.curve));
  };
  return eng::Runner::Main({"--headless", "--publisher", "off", "--assets", SKY_ASSETS, "--data-dir",
                            (o.work / "data").string(), "--trace-scenes", (o.work / "trace.txt").string(),
                            "--seconds", std::to_string(o.minutes * 60.0)},
                           setup);
}

// A short table of the curve: one row per `every` seconds, and the scenes visited in between.
void PrintTable(const MemorySampler::Samples& samples, double every) {
  std::cout << "| Game time | Scene | Resident MB |\n|---|---|---|\n";
  double next = 0.0;
  for (const MemorySample& s : samples) {
    if (s.at + 1e-6 < next && &s != &samples.back()) continue;
    next = s.at + every;
    std::printf("| %d:%02d | %s | %.0f |\n", static_cast<int>(s.at) / 60, static_cast<int>(s.at) % 60, s.scene.c_str(),
                s.mb);
  }
}

int CountScenes(const fs::path& trace, std::map<std::string, int>& visits) {
  std::ifstream in(trace);
  double at;
  std::string name;
  int n = 0;
  while (in >> at >> name) ++visits[name], ++n;
  return n;
}

int Soak(const Options& o) {
  fs::remove_all(o.work / "data");
  fs::create_directories(o.work);
  auto samples = std::make_shared<MemorySampler::Samples>();
  const int code = Play(o, samples);
  std::map<std::string, int> visits;
  const int loads = CountScenes(o.work / "trace.txt", visits);
  std::cout << "soak: " << o.minutes << " min of game time, " << loads << " scene loads:";
  for (const auto& [scene, n] : visits) std::cout << " " << scene << " " << n;
  std::cout << "\n";
  PrintTable(*samples, o.tableEvery);
  const SoakVerdict verdict = SoakVerdict::Judge(*samples, o.bounds);
  std::cout << "soak: " << verdict.Describe(o.bounds) << "; curve in " << o.curve.string() << "\n";
  if (code != eng::Runner::kDone) {
    std::cerr << "soak: the game ended with status " << code << "\n";
    return 1;
  }
  // A sample every `every` seconds of the whole run, and some of them in a level.
  const auto expected = static_cast<std::size_t>(o.minutes * 60.0 / o.every);
  if (samples->size() + 1 < expected) {
    std::cerr << "soak: " << samples->size() << " memory samples, " << expected << " expected\n";
    return 1;
  }
  if (std::none_of(samples->begin(), samples->end(), [](const MemorySample& s) { return SoakVerdict::IsLevel(s.scene); })) {
    std::cerr << "soak: the autopilot never reached a level\n";
    return 1;
  }
  return verdict.flat ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Soak(Parse(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << "soak: " << e.what() << "\n";
    return 2;
  }
}
