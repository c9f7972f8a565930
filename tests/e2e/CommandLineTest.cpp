// The game executable's command line: bad input ends with one clear line and exit code 2; no
// display says so instead of failing obscurely.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "support/TestWorld.h"
#include "support/ReadText.h"

namespace {

struct Outcome {
  int code;
  std::string err;
};

Outcome RunGame(const std::string& args, const std::string& envPrefix = "") {
  skytest::TempDir tmp;
  const std::string errFile = (tmp.path() / "err.txt").string();
  const std::string cmd = envPrefix + " " + SKY_GAME_BINARY + " --data-dir " + (tmp.path() / "data").string() + " " +
                          args + " >/dev/null 2>" + errFile;
  const int status = std::system(cmd.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, skytest::ReadText(errFile)};
}

size_t CountLines(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

struct BadRun {
  const char* what;
  std::string args;
  std::string mentions;
  friend void PrintTo(const BadRun& b, std::ostream* os) { *os << b.what; }
};

class BadRuns : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadRuns, EndWithOneLineAndCode2) {
  const BadRun& b = GetParam();
  const Outcome o = RunGame("--headless --frames 1 " + b.args);
  EXPECT_EQ(o.code, 2) << o.err;
  EXPECT_EQ(CountLines(o.err), 1u) << o.err;
  EXPECT_NE(o.err.find(b.mentions), std::string::npos) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRuns,
    ::testing::Values(BadRun{"unknown flag", "--bogus", "--bogus"},
                      BadRun{"screen set", "--screens modern", "modern"},
                      BadRun{"set-int value", "--set-int TotalScore=lots", "TotalScore"},
                      BadRun{"set-int form", "--set-int TotalScore", "KEY=VALUE"},
                      BadRun{"missing script", "--input /nonexistent/script.json", "script.json"},
                      BadRun{"malformed script", "--input " + std::string(SKY_FIXTURES) + "/runner/scenes/build.json",
                             "build.json"},
                      BadRun{"unknown scene", "--scene NoSuchScene", "NoSuchScene"},
                      BadRun{"assets folder", "--assets /nonexistent/assets", "/nonexistent/assets"},
                      BadRun{"field without dump", "--field A/B.c", "--dump-fields"}));

TEST(CommandLine, WithoutADisplayTheWindowedGameSaysSo) {
  const Outcome o = RunGame("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("no display"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
}

TEST(CommandLine, HeadlessRunOfTheGameStartsAndEnds) {
  const Outcome o = RunGame("--headless --frames 30");
  EXPECT_EQ(o.code, 0) << o.err;
}

}  // namespace
