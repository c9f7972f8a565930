#pragma once

// The game executable run as a user would: in a fresh working folder, standard output and standard
// error kept apart, a time limit so a hang fails instead of blocking the suite. Leaks that libdbus
// and Mesa keep until exit are not ours: the child gets the suite's suppressions even outside ctest.

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ReadText.h"
#include "support/TestWorld.h"

namespace e2e {

struct BinaryRun {
  int code = -1;  // 124 when the time limit ended it
  std::string out;
  std::string err;
  double seconds = 0;
  std::filesystem::path cwd;
};

inline size_t LineCount(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

class Binary {
 public:
  // `envPrefix` goes before the program, e.g. "env -u DISPLAY" or "SDL_VIDEODRIVER=offscreen".
  BinaryRun Run(const std::string& args, const std::string& envPrefix = "", int timeLimitSeconds = 120) const {
    const auto suppressions = (std::filesystem::path(SKY_FIXTURES) / ".." / "lsan.supp").lexically_normal();
    const std::string out = (work.path() / "stdout.txt").string(), err = (work.path() / "stderr.txt").string();
    const std::string cmd = "cd " + work.path().string() + " && LSAN_OPTIONS=suppressions=" + suppressions.string() +
                            ":print_suppressions=0 " + envPrefix + " timeout " + std::to_string(timeLimitSeconds) +
                            " " + SKY_GAME_BINARY + " --data-dir " + (work.path() / "data").string() + " " + args +
                            " >" + out + " 2>" + err;
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(cmd.c_str());
    BinaryRun r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = skytest::ReadText(out);
    r.err = skytest::ReadText(err);
    r.cwd = work.path();
    return r;
  }

  skytest::TempDir work;
};

}  // namespace e2e
