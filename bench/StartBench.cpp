// The game as a player starts it: from launching the program to the first frame of the main menu
// drawn in a window (the start-up scenes' scripted waits skipped by starting at "Menu"), and the
// peak memory of a run in the heaviest level. Both run the release game as a child process, with
// SDL's offscreen driver when there is no display.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ChildRun {
  double seconds = 0;
  long maxRssKb = 0;
  int status = -1;
};

ChildRun RunGame(std::vector<std::string> args) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const fs::path data = fs::temp_directory_path() / ("skyline-startbench-" + std::to_string(::getpid()));
  fs::remove_all(data);
  args.insert(args.begin(), {SKY_GAME_BINARY, "--assets", SKY_DEFAULT_ASSETS, "--data-dir", data.string(),
                             "--publisher", "off", "--set-int", "SelectedChar=1"});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  ChildRun run;
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) {
    rusage usage{};
    ::wait4(pid, &run.status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxRssKb = usage.ru_maxrss;
  }
  posix_spawn_file_actions_destroy(&quiet);
  fs::remove_all(data);
  return run;
}

bool Ok(const ChildRun& run) { return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0; }

// Launch, the menu scene loaded and its first frame presented, then exit.
void BM_ColdStartToMenuFrame(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    const ChildRun run = RunGame({"--scene", "Menu", "--frames", "1"});
    if (!Ok(run)) return state.SkipWithError("the game did not start");
    total += run.seconds;
  }
  state.counters["start_ms"] = 1000.0 * total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColdStartToMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Ten seconds of the heaviest level in a 1280x720 window (LEVEL_BENCH_HEAVIEST, default "Level5").
void BM_PeakMemoryHeaviestLevel(benchmark::State& state) {
  const char* heaviest = std::getenv("LEVEL_BENCH_HEAVIEST");
  const std::string level = heaviest ? heaviest : "Level5";
  long peak = 0;
  for (auto _ : state) {
    const ChildRun run = RunGame({"--scene", level, "--seconds", "10"});
    if (!Ok(run)) return state.SkipWithError("the level did not run");
    peak = std::max(peak, run.maxRssKb);
  }
  state.counters["peak_mb"] = static_cast<double>(peak) / 1024.0;
  state.SetLabel(level);
}
BENCHMARK(BM_PeakMemoryHeaviestLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
