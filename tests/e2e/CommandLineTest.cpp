// The game executable's command line: bad input ends with one clear line and exit code 2; no
// display, or a display that cannot be opened, says so at once instead of running unseen; a machine
// without a sound card gets one line about it, not the sound libraries' own chatter.

#include <gtest/gtest.h>

#include "BinaryRun.h"

namespace {

using e2e::LineCount;

struct BadRun {
  const char* what;
  std::string args;
  std::string mentions;
  friend void PrintTo(const BadRun& b, std::ostream* os) { *os << b.what; }
};

class BadRuns : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadRuns, EndWithOneLineAndCode2) {
  const BadRun& b = GetParam();
  const e2e::BinaryRun r = e2e::Binary().Run("--headless --frames 1 " + b.args);
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_EQ(LineCount(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find(b.mentions), std::string::npos) << r.err;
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
                      BadRun{"field without dump", "--field A/B.c", "--dump-fields"},
                      BadRun{"screenshot to standard output", "--screenshot -", "give it a file name"},
                      BadRun{"unwritable dump", "--dump-objects /nonexistent/objects.jsonl",
                             "cannot write /nonexistent/objects.jsonl"}));

struct NoDisplay {
  const char* what;
  std::string env;
  std::string mentions;
  friend void PrintTo(const NoDisplay& n, std::ostream* os) { *os << n.what; }
};

class NoDisplays : public ::testing::TestWithParam<NoDisplay> {};

// SDL would otherwise fall through to its offscreen driver and play on with nothing to see.
TEST_P(NoDisplays, EndTheWindowedGameAtOnceWithOneLineAndCode1) {
  const NoDisplay& n = GetParam();
  const e2e::BinaryRun r = e2e::Binary().Run("--seconds 30", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + n.env, 60);
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_LT(r.seconds, 20.0);
  EXPECT_EQ(LineCount(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(n.mentions), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, NoDisplays,
                         ::testing::Values(NoDisplay{"unset", "-u DISPLAY", "DISPLAY"},
                                           NoDisplay{"one that does not exist", "DISPLAY=:97", "DISPLAY=:97"}));

// Without a sound card ALSA prints a page of its own errors; whatever the machine has, sound costs at
// most one line and the run goes on.
TEST(CommandLine, SoundCostsAtMostOneLine) {
  // The leak check is not what this run is about: when launched from the suite, the sanitizer's own
  // thread-stopping tracer crashes on this two-frame exit (its fault, not a leak); other runs check leaks.
  const e2e::BinaryRun r =
      e2e::Binary().Run("--frames 2", "env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
  if (r.code == 1 && r.err.find("cannot open a window") != std::string::npos)
    GTEST_SKIP() << "no window with OpenGL 3.3 here, so no sound device is opened: " << r.err;
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
  size_t audioLines = 0;
  for (size_t at = r.err.find("audio"); at != std::string::npos; at = r.err.find("audio", r.err.find('\n', at)))
    ++audioLines;
  EXPECT_LE(audioLines, 1u) << r.err;
}

// A window with no display behind it still paces its frames: five seconds of the game's clock take
// about five of the wall's, not several times that while a software renderer catches up on queued
// frames (each such stall counts at most a tenth of a second on the game's clock).
TEST(WindowedClock, AnOffscreenWindowsFramesKeepToTheClock) {
  const e2e::BinaryRun r =
      e2e::Binary().Run("--publisher off --screens services --seconds 5", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
  if (r.code == 1 && r.err.find("cannot open a window") != std::string::npos)
    GTEST_SKIP() << "no window with OpenGL here: " << r.err;
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_LT(r.seconds, 12.0) << "five seconds of game time";
}

TEST(CommandLine, HeadlessRunOfTheGameStartsAndEnds) {
  const e2e::BinaryRun r = e2e::Binary().Run("--headless --frames 30");
  EXPECT_EQ(r.code, 0) << r.err;
}

// Three seconds of game time paced to the clock take at least three seconds of wall time; unpaced,
// the same headless run takes well under that on a machine that is not busy.
TEST(CommandLine, RealtimeHeadlessFramesKeepToTheClock) {
  const e2e::BinaryRun paced = e2e::Binary().Run("--headless --publisher off --realtime --seconds 3");
  EXPECT_EQ(paced.code, 0) << paced.err;
  EXPECT_GE(paced.seconds, 3.0);
}

}  // namespace
