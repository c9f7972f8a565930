// Boot behaviours and the level-slot table.

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "engine/store/PrefStore.h"
#include "state/LevelSlots.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Boots small scenes that hold one component, moves the simulated clock and checks the active
// scene and the stored keys; the slot table is then tested by direct calls on an in-memory store.
// The fixture writes a scene for each registered name, and a test that needs a behaviour in Menu
// overwrites that file before loading it. Keys that stand for earlier progress are set before the
// load, so the booting scene finds them.
json With(const std::string& type) {
  return json::array({{{"name", "Boot"}, {"components", json::array({{{"type", type}}})}}});
}

class BootFlow : public ::testing::Test {
 protected:
  // The order of this list gives the build indices: Splash is 0, story 1, Menu 2 and Level3 3,
  // which the build-index test relies on.
  BootFlow() : w(RegisterGameTypes, {"Splash", "story", "Menu", "Level3"}) {
    w.WriteScene("Splash", With("LoadMainMenu"));
    for (const char* s : {"story", "Menu", "Level3"}) w.WriteScene(s, json::array());
  }
  eng::PrefStore& prefs() { return w.engine().prefs(); }
  std::string Active() { return w.engine().scenes().GetActiveScene().name; }
  skytest::TestWorld w;
};

TEST_F(BootFlow, FreshInstallGoesToTheStoryAfter11Seconds) {
  ASSERT_TRUE(w.Load("Splash"));
  // 10.9 and then 0.2 more seconds bracket the 11 second wait, with a tenth to spare on each side
  // for frame steps.
  w.Seconds(10.9);
  EXPECT_EQ(Active(), "Splash");
  w.Seconds(0.2);
  EXPECT_EQ(Active(), "story");
  EXPECT_EQ(prefs().GetInt("TotalScore"), 0);
  // A score of 0 alone could also be read from a missing key, so HasKey shows that boot created
  // it.
  EXPECT_TRUE(prefs().HasKey("TotalScore"));
  EXPECT_TRUE(prefs().HasKey("IsIntroDone"));
}

TEST_F(BootFlow, AfterTheIntroTheSplashGoesToTheMenuAndKeepsProgressButNotTheSoundSwitches) {
  prefs().SetInt("IsIntroDone", 2);
  prefs().SetInt("TotalScore", 4200);
  prefs().SetInt("SoundBool", 0);
  prefs().SetInt("MusicBool", 0);
  ASSERT_TRUE(w.Load("Splash"));
  w.Frames(1);
  EXPECT_EQ(prefs().GetInt("SoundBool"), 1) << "sound is switched on again at every boot";
  EXPECT_EQ(prefs().GetInt("MusicBool"), 1);
  EXPECT_EQ(prefs().GetInt("TotalScore"), 4200) << "creation never overwrites";
  w.Seconds(11.1);
  EXPECT_EQ(Active(), "Menu");
}

TEST_F(BootFlow, TempPrefStoreForcesSoundOnAndUnlocksTheFirstSlotOnce) {
  w.WriteScene("Menu", With("TempPrefStore"));
  prefs().SetInt("SoundBool", 0);
  ASSERT_TRUE(w.Load("Menu"));
  w.Frames(1);
  EXPECT_EQ(prefs().GetInt("SoundBool"), 1);
  EXPECT_EQ(prefs().GetInt("UnLockedLevels"), 1);
  // A value other than 1 stands for later progress; a second unlock would put it back to 1.
  prefs().SetInt("UnLockedLevels", 9);
  ASSERT_TRUE(w.Load("Menu"));
  w.Frames(1);
  EXPECT_EQ(prefs().GetInt("UnLockedLevels"), 9);
}

TEST_F(BootFlow, SceneLoaderLoadsByBuildIndex) {
  w.WriteScene("Menu", With("SceneLoader"));
  ASSERT_TRUE(w.Load("Menu"));
  w.world().Find("Boot")->SendMessage("LoadScene3");
  // The active scene is read only after a frame has run, giving the requested load time to take
  // effect.
  w.Frames(1);
  EXPECT_EQ(Active(), "Level3");
}

struct SlotCase {
  int slot;
  std::vector<std::pair<std::string, int>> keys;
  std::string target;
  // GoogleTest finds this friend by argument lookup and prints the slot and target when a case
  // fails.
  friend void PrintTo(const SlotCase& c, std::ostream* os) { *os << "slot " << c.slot << " -> " << c.target; }
};

class SlotTable : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotTable, ChoosesTheLevelOrThePopUps) {
  auto prefs = eng::PrefStore::InMemory();
  // Keys a case doesn't list stay absent from the new store, so an empty list tests a slot with
  // nothing recorded.
  for (const auto& [k, v] : GetParam().keys) prefs->SetInt(k, v);
  EXPECT_EQ(LevelSlots::TargetOf(GetParam().slot, *prefs), GetParam().target);
}

// Slots 6, 11, 16 and 21 each open on their own key: secondAsstdone opens 6 but leaves 11 at the
// pop-ups. Slots 5 and 20 hold assistant levels and 25 the boss, so level numbers fall behind slot
// numbers: slot 6 is Level5, slot 11 Level9 and slot 24 Level20.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotTable,
    ::testing::Values(SlotCase{1, {}, "Level1"}, SlotCase{1, {{"IsIntroDone", 1}}, "AllPopUpScene"},
                      SlotCase{1, {{"IsIntroDone", 2}}, "Level1"}, SlotCase{5, {}, "AssistantLevel1"},
                      SlotCase{6, {}, "AllPopUpScene"}, SlotCase{6, {{"secondAsstdone", 1}}, "Level5"},
                      SlotCase{11, {{"secondAsstdone", 1}}, "AllPopUpScene"},
                      SlotCase{11, {{"ThirdAsstdone", 1}}, "Level9"},
                      SlotCase{16, {{"FourthAsstdone", 1}}, "Level13"}, SlotCase{16, {}, "AllPopUpScene"},
                      SlotCase{21, {{"BossAsst", 1}}, "Level17"}, SlotCase{21, {}, "AllPopUpScene"},
                      SlotCase{20, {}, "AssistantLevel4"}, SlotCase{25, {}, "BossLevel"},
                      SlotCase{24, {}, "Level20"}, SlotCase{26, {}, ""}, SlotCase{0, {}, ""}));

TEST(LevelSlotsTable, EveryClassicSceneAppearsOnce) {
  // The set merges repeated names, so two slots sharing a scene would leave it short of 25.
  std::set<std::string> scenes;
  for (int s = 1; s <= LevelSlots::kClassicSlots; ++s) scenes.insert(LevelSlots::SceneOf(s));
  EXPECT_EQ(scenes.size(), 25u);
  for (int n = 1; n <= 20; ++n) EXPECT_TRUE(scenes.count("Level" + std::to_string(n))) << n;
  EXPECT_EQ(LevelSlots::ServicesSceneOf(15), "Level15");
}

}  // namespace
