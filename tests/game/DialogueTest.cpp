// Dialogue pop-ups: conversation choice, typing and the continue threshold, hand-over, exits.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/Transform.h"

using screentest::Comp;
using screentest::json;
using screentest::Obj;

namespace {

// Both the pop-up and its continue button start inactive, so a test that finds one active knows
// the dialogue code showed it.
json Bubble(const std::string& popUp, const std::string& label, const std::string& text, const std::string& button) {
  return Obj(popUp, json::array(), false,
             json::array({screentest::Label(label, text), Obj(button, json::array(), false)}));
}

// One screen object with the AllPopUps component, wired by id to three bubbles. The boss and first
// assistant texts can be chosen by the test because the length of a text decides when its continue
// button appears.
json Scene(const std::string& bossText, const std::string& firstText = std::string(78, 'a')) {
  return json::array({Obj("Screen", json::array({Comp("AllPopUps", {{"BossPopUp1", "#B1"},
                                                                    {"BoxText1", "#BoxText1"},
                                                                    {"BossContinueBtn1", "#BossContinueBtn1"},
                                                                    {"FirstAssistantPopup1", "#F1"},
                                                                    {"FirstAsstText1", "#FirstAsstText1"},
                                                                    {"FirstAsstContinue1", "#FirstAsstContinue1"},
                                                                    {"BigMAnPopUp1", "#M1"},
                                                                    {"BigManText1", "#BigManText1"},
                                                                    {"BigManContinue1", "#BigManContinue1"}})})),
                      Bubble("B1", "BoxText1", bossText, "BossContinueBtn1"),
                      Bubble("F1", "FirstAsstText1", firstText, "FirstAsstContinue1"),
                      Bubble("M1", "BigManText1", std::string(125, 'm'), "BigManContinue1")});
}

TEST(Dialogue, ConversationFollowsTheProgressKeys) {
  // Each row holds the intro state, the unlocked levels, and then either the bubble that should
  // show or the key that should be set. With the intro at 2, the number of unlocked levels picks
  // the key.
  const std::vector<std::tuple<int, int, std::string, std::string>> cases = {
      {0, 1, "B1", ""}, {1, 1, "F1", ""}, {2, 6, "", "secondAsstdone"}, {2, 21, "", "BossAsst"}};
  for (const auto& [intro, unlocked, shown, key] : cases) {
    // A new world for each row, with the keys written before Load, because the conversation is
    // chosen as the screen starts.
    screentest::ScreenWorld w;
    w.prefs().SetInt("IsIntroDone", intro);
    w.prefs().SetInt("UnLockedLevels", unlocked);
    w.Load(Scene(std::string(138, 'x')));
    w.Frames(1);
    if (!shown.empty()) {
      EXPECT_TRUE(w.IsActive(shown)) << intro;
    }
    if (!key.empty()) {
      EXPECT_EQ(w.prefs().GetInt(key), 1) << key;
    }
    // Showing the first assistant moves the intro state from 1 to 2. The other rows must leave it
    // as it was.
    EXPECT_EQ(w.prefs().GetInt("IsIntroDone"), intro == 1 ? 2 : intro);
  }
}

TEST(Dialogue, ContinueShowsWithTheThresholdCharacterAndNeverBelowIt) {
  // One below the threshold of 138, exactly on it, and well above it.
  for (int length : {137, 138, 150}) {
    screentest::ScreenWorld w;
    w.prefs().SetInt("IsIntroDone", 0);
    w.Load(Scene(std::string(static_cast<size_t>(length), 'x')));
    w.Frames(1);
    EXPECT_EQ(w.TextOf("BoxText1"), "") << "cleared at set-up";
    w.Seconds(1.0);
    EXPECT_EQ(w.TextOf("BoxText1"), "") << "typing starts 1.1 s after set-up";
    // Holds the number of characters typed when the button first appears, and stays at -1 if it
    // never does. For the text of 150 it must read 138, which proves that the button does not wait
    // for the end.
    int shownAt = -1;
    // 600 frames are about 10 s at 60 fps. The longest text needs around 300 frames at two per
    // character, so there is ample time to finish.
    for (int frame = 0; frame < 600; ++frame) {
      w.Frames(1);
      if (shownAt < 0 && w.IsActive("BossContinueBtn1")) shownAt = static_cast<int>(w.TextOf("BoxText1").size());
    }
    EXPECT_EQ(w.TextOf("BoxText1"), std::string(static_cast<size_t>(length), 'x')) << "typing always finishes";
    EXPECT_EQ(shownAt, length < 138 ? -1 : 138) << length;
  }
}

TEST(Dialogue, EachCharacterTakesAFramePlusTenMilliseconds) {
  screentest::ScreenWorld w;
  w.Load(Scene(std::string(138, 'x')));
  // Passes the 1.1 s delay so that typing is under way. The test then compares two lengths, which
  // makes the exact first frame of typing unimportant.
  w.Seconds(1.1);
  w.Frames(3);
  const size_t early = w.TextOf("BoxText1").size();
  w.Frames(20);
  const size_t later = w.TextOf("BoxText1").size();
  // A frame lasts about 16.7 ms, so a 10 ms wait ends at the next frame and each character costs
  // two. Twenty frames give about 10 characters, with one either way for where the count began.
  EXPECT_GE(later - early, 9u);
  EXPECT_LE(later - early, 11u) << "about one character per two frames at 60 fps";
}

TEST(Dialogue, FirstAssistantHandsOverToTheBigManAndLevel1GoesThroughLoading) {
  screentest::ScreenWorld w;
  w.prefs().SetInt("IsIntroDone", 1);
  w.Load(Scene(std::string(138, 'x')));
  w.Seconds(1.2);
  EXPECT_FALSE(w.IsActive("M1"));
  w.Press("Screen", "ButtonActions", "FirstAsstContinue1");
  // The waits of 0.45 s and 0.1 s bracket a hand-over about half a second after the press.
  w.Seconds(0.45);
  EXPECT_FALSE(w.IsActive("M1"));
  w.Seconds(0.1);
  EXPECT_TRUE(w.IsActive("M1"));
  EXPECT_EQ(w.TextOf("BigManText1"), "");
  w.Seconds(1.0);
  EXPECT_GT(w.Find("F1")->transform().position().x, 1000.f) << "the old bubble flies off to the side";
  w.Seconds(0.2);
  EXPECT_FALSE(w.TextOf("BigManText1").empty()) << "the big man types 1.1 s after the hand-over";
  // No object in this scene has this name. The string itself tells ButtonActions which action to
  // run.
  w.Press("Screen", "ButtonActions", "FirstAsstContinue2");
  w.Frames(1);
  EXPECT_EQ(Loading::LevelToLoad, "Level1");
  EXPECT_EQ(w.Active(), "Loading");
}

TEST(Dialogue, BossContinueGoesToTheIntroOnlyWhileTheFirstBossBubbleShows) {
  // With the intro at 0 the boss bubble is up, and with 1 it is the first assistant's. The same
  // press is sent both times, so the bubble showing decides whether the scene changes.
  for (int intro : {0, 1}) {
    screentest::ScreenWorld w;
    w.prefs().SetInt("IsIntroDone", intro);
    w.Load(Scene(std::string(138, 'x')));
    w.Frames(1);
    w.Press("Screen", "ButtonActions", "BossContinueBtn1");
    w.Frames(1);
    EXPECT_EQ(w.Active(), intro == 0 ? "Loading" : "Screen") << intro;
    EXPECT_EQ(Loading::LevelToLoad, intro == 0 ? "IntroLevel" : "");
  }
}

}  // namespace
