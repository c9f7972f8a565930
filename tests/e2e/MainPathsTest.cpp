// The main paths of the scene graph played through the real scenes with input scripts: each checks
// the order of the scenes, when the timed ones arrive, and the store the path leaves behind.

#include <gtest/gtest.h>

#include "GameRun.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"

using e2e::json;

namespace {

using Names = std::vector<std::string>;

json Press(double at, const std::string& button) { return {{"at", at}, {"press", button}}; }
json Call(double at, const std::string& target) { return {{"at", at}, {"call", target}}; }
// A level's own ends: the hero's win (what touching the destination leads to) and the save-me
// panel's "Close" (what the hero's death leads to).
json Win(double at) { return Call(at, "Player/PlayerController.CallLevelComplete"); }
json Lose(double at) {
  return {{"at", at}, {"call", "LevelHud/HudCanvas/SaveMeObj/SaveMe.ButtonActions"}, {"arg", "Close"}};
}

std::string ActiveField(const std::string& object) { return object + "/GameObject.activeInHierarchy"; }

double ArrivalOf(const std::vector<e2e::SceneAt>& trace, const std::string& scene, int nth = 1) {
  for (const auto& s : trace)
    if (s.name == scene && --nth == 0) return s.at;
  return -1;
}

// Fresh install: the splash hands over to the story, "Skip" goes to the menu through the loading
// screen, the menu's play button (shown after 5 s) opens the boss's pop-up, whose continue button
// starts the intro level; winning it shows the well-done banner with its three stars.
TEST(MainPaths, FreshInstallSkipsTheStoryAndWinsTheIntroLevel) {
  e2e::GameRun g;
  const json script = json::array(
      {Press(12.0, "Skip"), Press(19.0, "Play"), Press(24.0, "Play"), Press(32.0, "BossContinueBtn1"), Win(38.0)});
  const std::vector<std::string> banner = {
      ActiveField("WellDoneObj"), ActiveField("LevelCompleteObj"), ActiveField("Star1"), ActiveField("Star2"),
      ActiveField("Star3"),       "LevelCash/Text.text",           "TotalCash/Text.text"};
  ASSERT_EQ(g.Run({"--seconds", "39.2"}, script, banner), 0);
  EXPECT_EQ(g.Names(),
            (Names{"SampleScene", "Splash", "story", "Loading", "Menu", "AllPopUpScene", "Loading", "IntroLevel",
                   "LevelComplete"}));
  const auto trace = g.Trace();
  EXPECT_NEAR(ArrivalOf(trace, "story"), 11.0, 0.05);
  EXPECT_NEAR(ArrivalOf(trace, "Menu") - ArrivalOf(trace, "Loading"), 4.9, 0.1);
  EXPECT_NEAR(ArrivalOf(trace, "AllPopUpScene"), 24.0, 0.05) << "the play press at 19 s came before the button showed";
  EXPECT_EQ(g.Fields(), (json{{ActiveField("WellDoneObj"), true},
                              {ActiveField("LevelCompleteObj"), false},
                              {ActiveField("Star1"), true},
                              {ActiveField("Star2"), true},
                              {ActiveField("Star3"), true},
                              {"LevelCash/Text.text", "1500"},
                              {"TotalCash/Text.text", "1500"}}));
  // The splash made slot 1 the frontier, so the intro (no slot chosen) pays the replay coins.
  EXPECT_EQ(g.StoreSubset({{"IsIntroDone", 0},
                           {"UnLockedLevels", 0},
                           {"ClickedLevel", 0},
                           {"TotalScore", 0},
                           {"SoundBool", 0},
                           {"MusicBool", 0},
                           {"Player1Buyed", 0},
                           {"Player2Buyed", 0},
                           {"secondAsstdone", 0}}),
            (json{{"IsIntroDone", 1},
                  {"UnLockedLevels", 1},
                  {"ClickedLevel", nullptr},
                  {"TotalScore", 1500},
                  {"SoundBool", 1},
                  {"MusicBool", 1},
                  {"Player1Buyed", 1},
                  {"Player2Buyed", 0},
                  {"secondAsstdone", nullptr}}));
}

// The same first play into the intro fixture's hero prefab: no character screen comes on this path,
// yet character 1 is selected and live.
TEST(MainPaths, AFreshInstallEntersTheIntroAsCharacterOne) {
  e2e::GameRun g(std::filesystem::path(SKY_FIXTURES) / "firstplay");
  const json script = json::array({Press(12.0, "Skip"), Press(24.0, "Play"), Press(32.0, "BossContinueBtn1")});
  ASSERT_EQ(g.Run({"--seconds", "38.5"}, script, {ActiveField("Player"), "Player/Animator.controller"}), 0);
  EXPECT_EQ(g.Names(), (Names{"Splash", "story", "Loading", "Menu", "AllPopUpScene", "Loading", "IntroLevel"}));
  EXPECT_EQ(g.StoreSubset({{"SelectedChar", 0}}), (json{{"SelectedChar", 1}}));
  EXPECT_EQ(g.Fields(), (json{{ActiveField("Player"), true}, {"Player/Animator.controller", "Player1Animator"}}));
}

// The whole story: its continue button shows after the eighth page (about 85 s) and leads to the menu.
TEST(MainPaths, TheFullStoryEndsAtItsContinueButton) {
  e2e::GameRun g;
  const json script = json::array({Press(80.0, "ContinueBtn"), Press(86.0, "ContinueBtn")});
  ASSERT_EQ(g.Run({"--scene", "story", "--seconds", "91.5"}, script), 0);
  EXPECT_EQ(g.Names(), (Names{"story", "Loading", "Menu"}));
  EXPECT_NEAR(ArrivalOf(g.Trace(), "Loading"), 86.0, 0.05) << "the press at 80 s found no continue button";
  EXPECT_EQ(g.StoreSubset({{"IsIntroDone", 0}, {"TotalScore", 0}, {"Player1Buyed", 0}}),
            (json{{"IsIntroDone", 0}, {"TotalScore", 0}, {"Player1Buyed", 1}}));
}

// After the intro: the character selection, the 25-slot screen opening on slot 1, whose play button
// goes through the loading screen to the assistants' talk, which leads through it again to "Level1".
TEST(MainPaths, AfterTheIntroSlotOneGoesThroughTheAssistantsToLevel1) {
  e2e::GameRun g;
  const json script = json::array({Press(0.5, "Select"), Press(1.5, "NextBtn"), Press(11.5, "FirstAsstContinue1"),
                                   Press(18.0, "BigManContinue1"), Press(22.0, "FirstAsstContinue2")});
  ASSERT_EQ(g.Run({"--scene", "CharSel", "--seconds", "27.5", "--set-int", "IsIntroDone=1", "--set-int",
                   "UnLockedLevels=1", "--set-int", "TotalScore=1500"},
                  script),
            0);
  EXPECT_EQ(g.Names(), (Names{"CharSel", "LevelSelectionNew", "Loading", "AllPopUpScene", "Loading", "Level1"}));
  EXPECT_EQ(g.StoreSubset({{"IsIntroDone", 0},
                           {"SelectedChar", 0},
                           {"ClickedLevel", 0},
                           {"UnLockedLevels", 0},
                           {"TotalScore", 0},
                           {"secondAsstdone", 0},
                           {"BossAsst", 0}}),
            (json{{"IsIntroDone", 2},
                  {"SelectedChar", 1},
                  {"ClickedLevel", 1},
                  {"UnLockedLevels", 1},
                  {"TotalScore", 1500},
                  {"secondAsstdone", 0},
                  {"BossAsst", 0}}));
}

// A slot chosen on the 25-slot screen, lost, retried straight from the failed screen and won: the
// frontier slot unlocks the next one and pays its band; "Next" goes back to the character selection.
TEST(MainPaths, ASlotIsLostRetriedAndWon) {
  e2e::GameRun g;
  const json script = json::array(
      {Press(0.5, "3"), Press(1.0, "NextBtn"), Lose(7.0), Press(9.0, "Retry"), Win(15.0), Press(17.0, "Next")});
  ASSERT_EQ(g.Run({"--scene", "LevelSelectionNew", "--seconds", "17.5", "--set-int", "IsIntroDone=2", "--set-int",
                   "UnLockedLevels=3", "--set-int", "TotalScore=100"},
                  script),
            0);
  EXPECT_EQ(g.Names(), (Names{"LevelSelectionNew", "Loading", "Level3", "LevelFail", "Loading", "Level3",
                              "LevelComplete", "CharSel"}));
  const auto trace = g.Trace();
  EXPECT_NEAR(ArrivalOf(trace, "Loading", 2), 9.6, 0.05) << "the retry waits 0.6 s";
  EXPECT_EQ(g.StoreSubset({{"ClickedLevel", 0}, {"UnLockedLevels", 0}, {"TotalScore", 0}, {"CanShowPause", 0}}),
            (json{{"ClickedLevel", 3}, {"UnLockedLevels", 4}, {"TotalScore", 7100}, {"CanShowPause", 1}}));
}

// Winning slot 5 makes 6 the frontier: "Next" plays the first kidnap cut scene, which ends at the
// character selection once its voice, started 1 s in, has played.
TEST(MainPaths, TheKidnapCutSceneFollowsSlotFiveAndEndsAfterItsVoice) {
  e2e::GameRun g;
  const json script = json::array({Press(2.0, "Next")});
  ASSERT_EQ(g.Run({"--scene", "LevelComplete", "--seconds", "12", "--set-int", "ClickedLevel=5", "--set-int",
                   "UnLockedLevels=5", "--set-int", "IsIntroDone=2"},
                  script),
            0);
  ASSERT_EQ(g.Names(), (Names{"LevelComplete", "Kidnap1", "CharSel"}));
  const double voice = eng::AudioClip::Load("Kidnap1", eng::AudioClips::GeneratedDir() / "Kidnap1.wav")->length();
  const auto trace = g.Trace();
  EXPECT_NEAR(ArrivalOf(trace, "CharSel") - ArrivalOf(trace, "Kidnap1"), 1.0 + voice, 0.05);
  EXPECT_EQ(g.StoreSubset({{"UnLockedLevels", 0}, {"TotalScore", 0}}),
            (json{{"UnLockedLevels", 6}, {"TotalScore", 7000}}));
}

// The services set: its menu, the 5-character selection, the 15-level screen, a level won and back to
// the menu (its settings are played in FlowTest).
TEST(MainPaths, ServicesMenuToALevelAndBack) {
  e2e::GameRun g;
  const json script = json::array(
      {Press(1.0, "Play"), Press(2.5, "Select"), Press(4.0, "1"), Win(10.0), Press(11.0, "Next"), Press(12.5, "Back")});
  ASSERT_EQ(g.Run({"--screens", "services", "--scene", "MenuNew", "--seconds", "13.5"}, script), 0);
  EXPECT_EQ(g.Names(), (Names{"MenuNew", "CharSel", "LevelSelection", "Loading", "Level1", "LevelComplete", "CharSel",
                              "MenuNew"}));
  const auto trace = g.Trace();
  EXPECT_NEAR(ArrivalOf(trace, "CharSel"), 1.5, 0.05) << "play waits 0.5 s";
  EXPECT_NEAR(ArrivalOf(trace, "Loading"), 4.5, 0.05);
  EXPECT_EQ(g.StoreSubset({{"MusicBool", 0},
                           {"SoundBool", 0},
                           {"SelectedChar", 0},
                           {"ClickedLevel", 0},
                           {"UnLockedLevels", 0},
                           {"TotalScore", 0},
                           {"Player5Buyed", 0}}),
            (json{{"MusicBool", 1},
                  {"SoundBool", 1},
                  {"SelectedChar", 1},
                  {"ClickedLevel", 1},
                  {"UnLockedLevels", 2},
                  {"TotalScore", 4000},
                  {"Player5Buyed", 0}}));
}

// The services set's failed screen pays 100 coins and sends a retry back to the character selection.
TEST(MainPaths, ServicesLevelLostAndRetriedThroughTheCharacterSelection) {
  e2e::GameRun g;
  const json script =
      json::array({Press(0.5, "Select"), Press(1.5, "3"), Lose(7.5), Press(8.5, "Retry"), Press(9.5, "Back")});
  ASSERT_EQ(g.Run({"--screens", "services", "--scene", "CharSel", "--seconds", "10.5", "--set-int", "TotalScore=50",
                   "--set-int", "UnLockedLevels=3", "--set-int", "ClickedLevel=1"},
                  script),
            0);
  EXPECT_EQ(g.Names(), (Names{"CharSel", "LevelSelection", "Loading", "Level3", "LevelFail", "CharSel", "MenuNew"}));
  EXPECT_EQ(g.StoreSubset({{"SelectedChar", 0}, {"ClickedLevel", 0}, {"UnLockedLevels", 0}, {"TotalScore", 0}}),
            (json{{"SelectedChar", 1}, {"ClickedLevel", 3}, {"UnLockedLevels", 3}, {"TotalScore", 150}}));
}

}  // namespace
