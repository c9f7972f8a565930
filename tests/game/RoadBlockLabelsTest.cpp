// The HUD's road-block panel: the countdown and vehicle count that the road block writes.

#include "HudTestSupport.h"
#include "levels/CountForRoadBlock.h"

using herotest::Comp;
using herotest::Obj;
using hudtest::json;

namespace {

// Runs CountForRoadBlock inside the shared HUD scene and reads what it writes to the labels. SetUp
// places one road block in Level5, wired by reference to the panel and its two texts. The tests
// then set the preference or the count, or start the repeating tick, step time and read the labels
// back.
class RoadBlockLabels : public hudtest::HudScene {
 protected:
  void SetUp() override {
    Load("Level5", json::array(),
         json::array({Obj("RoadBlock", {0, 0, 20},
                          {Comp("CountForRoadBlock", {{"TaskObj", "#hud/roadblocktask"},
                                                      {"TimeText", "#hud/timetext"},
                                                      {"TargetText", "#hud/targettext"}})})}));
  }
  CountForRoadBlock& block() { return *Get("RoadBlock").GetComponent<CountForRoadBlock>(); }
};

TEST_F(RoadBlockLabels, ThePanelOpensWhenTheHeroReachesTheTaskAndShowsTheCount) {
  EXPECT_FALSE(Shown("RoadBlockTask"));
  prefs().SetInt("CallTargetLevel5", 1);
  w.Frames(1);
  EXPECT_TRUE(Shown("RoadBlockTask"));
  EXPECT_EQ(TextOf("TargetText"), "0");
  block().CountForRBlock = 5;
  w.Frames(1);
  EXPECT_EQ(TextOf("TargetText"), "5");
  block().CountForRBlock = 6;
  w.Frames(1);
  EXPECT_FALSE(Shown("RoadBlockTask")) << "six vehicles finish the task";
  block().CountForRBlock = 7;
  w.Frames(1);
  EXPECT_EQ(TextOf("TargetText"), "7") << "the hidden panel still counts";
}

TEST_F(RoadBlockLabels, TheCountdownReadsTwoDigitMinutesAndSecondsThenCountsTheOvertime) {
  block().InvokeRepeating("Count", 0.f, 1.f);
  w.Frames(1);
  EXPECT_EQ(TextOf("TimeText"), "02:24");
  // Reading half a second after a tick keeps frame rounding from moving a tick across a check.
  w.Seconds(0.5);  // read between ticks
  struct Step {
    double after;
    const char* text;
  };
  // 02:24 is 144 seconds: 25 ticks leave 119, or 01:59, then 59, then 0. Further ticks count
  // upwards.
  for (const Step& s : {Step{25, "01:59"}, Step{60, "00:59"}, Step{59, "00:00"}, Step{1, "00:01"}, Step{9, "00:10"}}) {
    w.Seconds(s.after);
    EXPECT_EQ(TextOf("TimeText"), s.text) << "after " << s.after << " s more";
  }
}

}  // namespace
