// The soak's judgement of its memory curve, on made-up curves, and the resident-memory reading it
// samples.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "soak/MemorySampler.h"
#include "soak/SoakVerdict.h"

namespace {

// A curve of one sample every 10 s, in stretches of one scene each.
struct Stretch {
  const char* scene;
  int samples;
  double fromMb, toMb;  // linear over the stretch
};

// Samples stay 10 s apart across stretches, because the time runs on from one to the next.
// {"Menu", 3, 100, 120} at the start of a curve gives 100, 110 and 120 MB at 0, 10 and 20 s. A
// stretch of one sample sits at fromMb, with the divisor held at 1 to avoid dividing by zero.
std::vector<MemorySample> Curve(const std::vector<Stretch>& stretches) {
  std::vector<MemorySample> out;
  double at = 0.0;
  for (const Stretch& s : stretches)
    for (int i = 0; i < s.samples; ++i, at += 10.0)
      out.push_back({at, s.scene, s.fromMb + (s.toMb - s.fromMb) * i / std::max(1, s.samples - 1)});
  return out;
}

struct VerdictCase {
  const char* what;
  std::vector<Stretch> curve;
  // A curve that cannot be judged is expected to come out flat, so a run too short to measure does
  // not count as growth.
  bool judged, flat;
};

TEST(SoakVerdict, JudgesOnlyWhatFollowsTheWarmUp) {
  const SoakBounds bounds{60.0, 20.0};  // one minute of settling, 20 MB of leeway
  // In the first case IntroLevel is left at 90 s, so the settling minute ends at 150 s, and the
  // later peak of 215 MB is within 20 MB of the warm-up's. The drop to 150 MB passes because
  // growth counts from the warm-up's peak: 219 MB is 19 above 200. The last case fails on the
  // replay alone: 210 MB against 180 on the first play is 30 too many for the bound, although the
  // warm-up had reached 300.
  const VerdictCase cases[] = {
      {"flat after the first level",
       {{"Menu", 3, 100, 120}, {"IntroLevel", 6, 150, 200}, {"LevelComplete", 3, 200, 200}, {"Level1", 30, 205, 215}},
       true, true},
      {"growing after the warm-up beyond the bound",
       {{"Menu", 3, 100, 120}, {"IntroLevel", 6, 150, 200}, {"LevelComplete", 3, 200, 200}, {"Level1", 30, 205, 260}},
       true, false},
      {"growth in the first level and the settling minute is allowed",
       {{"Menu", 3, 100, 120}, {"IntroLevel", 6, 150, 400}, {"Loading", 6, 400, 450}, {"Level1", 30, 440, 455}},
       true, true},
      {"a short drop and regrowth within the bound",
       {{"IntroLevel", 6, 200, 200}, {"LevelFail", 6, 200, 200}, {"Level2", 10, 150, 150}, {"Level2", 10, 150, 219}},
       true, true},
      {"the first level never left", {{"Menu", 3, 100, 120}, {"IntroLevel", 60, 150, 900}}, false, true},
      {"the run ends within the warm-up", {{"IntroLevel", 3, 150, 160}, {"LevelComplete", 6, 160, 900}}, false, true},
      {"a heavy level played again as heavy as the first time",
       {{"IntroLevel", 6, 200, 200}, {"Loading", 6, 200, 200}, {"Level2", 6, 150, 215}, {"LevelFail", 2, 210, 210},
        {"Level2", 6, 150, 215}},
       true, true},
      {"a level played again beyond the bound above its first play, under the overall peak",
       {{"IntroLevel", 6, 200, 300}, {"Loading", 6, 300, 300}, {"Level2", 6, 150, 180}, {"LevelFail", 2, 180, 180},
        {"Level2", 6, 150, 210}},
       true, false},
  };
  for (const VerdictCase& c : cases) {
    const SoakVerdict v = SoakVerdict::Judge(Curve(c.curve), bounds);
    EXPECT_EQ(v.judged, c.judged) << c.what;
    EXPECT_EQ(v.flat, c.flat) << c.what << ": " << v.Describe(bounds);
  }
}

TEST(SoakVerdict, SlopeAndPeaksOfAGrowingCurve) {
  // 1 MB per sample of 10 s after the warm-up: 60 MB per 10 minutes.
  const auto curve = Curve({{"IntroLevel", 2, 100, 100}, {"Menu", 1, 100, 100}, {"Level1", 61, 100, 160}});
  const SoakVerdict v = SoakVerdict::Judge(curve, SoakBounds{0.0, 100.0});
  ASSERT_TRUE(v.judged);
  EXPECT_NEAR(v.slopeMbPer10Min, 60.0, 0.5);
  EXPECT_DOUBLE_EQ(v.baselineMb, 100.0);  // the samples up to the menu's, at 20 s
  EXPECT_DOUBLE_EQ(v.peakMb, 160.0);
  // With no settling time the warm-up ends at the first sample outside the first level.
  EXPECT_DOUBLE_EQ(v.warmUpEndsAt, 20.0);
}

TEST(SoakVerdict, NamesTheReplayThatRoseMost) {
  // Both levels are played twice. Level1 rises from a peak of 120 MB to 125, Level2 from 130 to
  // 140, so Level2 has the larger rise and is the one reported.
  const auto curve = Curve({{"IntroLevel", 2, 100, 100}, {"Menu", 1, 100, 100}, {"Level1", 3, 100, 120},
                            {"Level2", 3, 100, 130}, {"LevelFail", 1, 120, 120}, {"Level1", 3, 100, 125},
                            {"LevelFail", 1, 120, 120}, {"Level2", 3, 100, 140}});
  const SoakVerdict v = SoakVerdict::Judge(curve, SoakBounds{0.0, 100.0});
  ASSERT_TRUE(v.judged);
  EXPECT_TRUE(v.flat);
  EXPECT_EQ(v.replayed, "Level2");
  EXPECT_DOUBLE_EQ(v.replayFirstMb, 130.0);
  EXPECT_DOUBLE_EQ(v.replayPeakMb, 140.0);
  EXPECT_NE(v.Describe(SoakBounds{0.0, 100.0}).find("Level2 played again peaked at 140.0 MB against 130.0 MB"),
            std::string::npos);
}

TEST(SoakVerdict, LevelsAreTheScenesPlayedNotTheScreensBetween) {
  // No simple test on the name separates these: LevelComplete starts with "Level" and is a screen,
  // BossLevel has no number and is a level, and Kidnap1 ends in a digit without being one.
  const std::pair<const char*, bool> cases[] = {
      {"IntroLevel", true},     {"Level1", true},          {"Level20", true},        {"AssistantLevel3", true},
      {"BossLevel", true},      {"LevelComplete", false},  {"LevelFail", false},     {"LevelSelection", false},
      {"LevelSelectionNew", false}, {"Loading", false},    {"Menu", false},          {"Kidnap1", false},
  };
  for (const auto& [scene, level] : cases) EXPECT_EQ(SoakVerdict::IsLevel(scene), level) << scene;
}

TEST(MemorySampler, ResidentMemoryFollowsTouchedPages) {
  const double before = MemorySampler::ResidentMb();
  ASSERT_GT(before, 1.0);
  constexpr std::size_t kBytes = 96u << 20;
  auto block = std::make_unique<char[]>(kBytes);
  std::memset(block.get(), 1, kBytes);
  const double during = MemorySampler::ResidentMb();
  // The bound is 16 MB below the block's size, which leaves room for other memory of the process
  // being given back between the two samples.
  EXPECT_GT(during - before, 80.0) << before << " MB before, " << during << " MB with 96 MB touched";
  EXPECT_EQ(block[kBytes - 1], 1);
}

}  // namespace
