// The shipped screen scenes: each loads with all its wiring resolved in both screen sets, and the
// dialogue texts are long enough to show their continue buttons.

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Text.h"
#include "engine/anim/Animator.h"
#include "levels/AllPopUps.h"
#include "screens/CharSetUpScript.h"
#include "state/BuildSettings.h"
#include "support/TestWorld.h"

namespace {

std::unique_ptr<eng::Engine> GameEngine(const std::string& screens) {
  eng::EngineOptions o;
  o.assetsDir = std::filesystem::path(SKY_FIXTURES) / ".." / ".." / "assets";
  o.screenSet = screens;
  auto e = std::make_unique<eng::Engine>(o, RegisterGameTypes, eng::PrefStore::InMemory());
  e->scenes().LoadBuildList();
  InstallGameSystems(*e);
  return e;
}

TEST(ScreensSceneFiles, EveryScreenLoadsAndRunsInBothSets) {
  const std::vector<std::string> scenes = {"story",         "AllPopUpScene",  "CharSel",      "CharSetUp",
                                           "LevelSelectionNew", "LevelSelection", "LevelComplete", "LevelFail"};
  for (const std::string set : {"classic", "services"}) {
    for (const std::string& name : scenes) {
      auto e = GameEngine(set);
      ASSERT_TRUE(e->scenes().LoadNow(name)) << set << "/" << name;
      for (int i = 0; i < 5; ++i) e->Frame(1.f / 60.f);
      EXPECT_NE(e->world().Find("SoundController"), nullptr) << name;
    }
  }
}

TEST(ScreensSceneFiles, EachSetHostsItsOwnBehaviour) {
  const std::vector<std::tuple<std::string, std::string, std::string>> hosts = {
      {"CharSel", "CharSelection", "NEwCharSel"},
      {"LevelSelection", "LevelSelection", "NewLevelSelection"},
      {"LevelComplete", "LevelCompleteScript", "LevelcompleteNew"},
      {"LevelFail", "LevelFailScript", "LevelFailNew"}};
  for (const auto& [scene, classic, services] : hosts) {
    for (const auto& [set, type] : {std::pair{std::string("classic"), classic}, std::pair{std::string("services"), services}}) {
      auto e = GameEngine(set);
      ASSERT_TRUE(e->scenes().LoadNow(scene));
      bool found = false;
      for (const auto& o : e->world().objects())
        if (o->GetComponent(type)) found = true;
      EXPECT_TRUE(found) << set << " " << scene << " hosts " << type;
    }
  }
}

TEST(ScreensSceneFiles, EveryDialogueTextReachesItsThreshold) {
  auto e = GameEngine("classic");
  ASSERT_TRUE(e->scenes().LoadNow("AllPopUpScene"));
  for (int i = 0; i < AllPopUps::kBubbles; ++i) {
    eng::GameObject* label = nullptr;
    for (const auto& o : e->world().objects())
      if (o->name() == AllPopUps::LabelFieldOf(i)) label = o.get();
    ASSERT_NE(label, nullptr) << AllPopUps::LabelFieldOf(i);
    ASSERT_NE(label->GetComponent<eng::Text>(), nullptr);
    EXPECT_GE(static_cast<int>(label->GetComponent<eng::Text>()->text().size()), AllPopUps::ThresholdOf(i))
        << AllPopUps::LabelFieldOf(i);
  }
}

// Every character model of the shop plays the model controller, so the shop's "WeaponValue" poses it.
TEST(ScreensSceneFiles, ShopModelsPlayTheWeaponController) {
  auto e = GameEngine("classic");
  ASSERT_TRUE(e->scenes().LoadNow("CharSetUp"));
  CharSetUpScript* shop = nullptr;
  for (const auto& o : e->world().objects())
    if (auto* c = o->GetComponent<CharSetUpScript>()) shop = c;
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->Players.size(), 9u);
  for (size_t i = 0; i < shop->Players.size(); ++i) {
    ASSERT_TRUE(shop->Players[i]) << i;
    shop->Players[i]->SetActive(true);  // the controller is read when the model wakes
    auto* animator = shop->Players[i]->GetComponentInChildren<eng::Animator>(true);
    ASSERT_NE(animator, nullptr) << i;
    EXPECT_TRUE(animator->HasParameter("WeaponValue")) << "character " << i + 1;
  }
}

// The three screens that open the publisher's store page take it from the one build setting.
TEST(ScreensSceneFiles, TheBuildNamesTheStorePagesAndShareTexts) {
  auto e = GameEngine("classic");
  for (const char* name : {"StoreSearchPage", "FeaturedGamePage", "ShareText"})
    EXPECT_EQ(BuildSettings::Get(*e, name).rfind("https://play.google.com/store/", 0), 0u) << name;
  EXPECT_EQ(BuildSettings::Get(*e, "ShareSubject"), "Skyline Hero");
  EXPECT_EQ(BuildSettings::Get(*e, "NoSuchSetting"), "");
}

// Each level hides its loading cover once the level has loaded.
TEST(ScreensSceneFiles, LevelsHideTheirLoadingCoverOnceLoaded) {
  for (const std::string name : {"IntroLevel", "Level1", "Level20", "AssistantLevel4", "BossLevel"}) {
    auto e = GameEngine("classic");
    ASSERT_TRUE(e->scenes().LoadNow(name)) << name;
    eng::GameObject* cover = nullptr;
    for (const auto& o : e->world().objects())
      if (o->name() == "LoadingCover") cover = o.get();
    ASSERT_NE(cover, nullptr) << name;
    EXPECT_FALSE(cover->activeSelf()) << name;
  }
}

}  // namespace
