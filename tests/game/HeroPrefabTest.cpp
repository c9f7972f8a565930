// The shipped hero, effect and traffic prefabs load and come alive as the game expects.

#include <gtest/gtest.h>

#include <filesystem>

#include "HeroTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/PrefStore.h"
#include "hero/ActivatingProps.h"
#include "hero/MoveChar.h"
#include "hero/PlayerController.h"

using herotest::Obj;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class ShippedPrefabs : public ::testing::Test {
 protected:
  ShippedPrefabs() : w(RegisterGameTypes) {
    const fs::path repo = SKY_DEFAULT_ASSETS;
    for (const char* dir : {"prefabs/rig", "prefabs/hero", "prefabs/effects", "prefabs/traffic", "animators"})
      if (fs::exists(repo / dir)) {
        fs::create_directories(w.assets().path() / dir);
        fs::copy(repo / dir, w.assets().path() / dir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      }
    eng::InstallAnim(w.engine());
    eng::InstallPhysics(w.engine());
  }
  skytest::TestWorld w;
};

TEST_F(ShippedPrefabs, TheSelectedCharacterAloneIsLiveAsPlayerWithItsSensorsAndVolumes) {
  w.engine().prefs().SetInt("SelectedChar", 3);
  w.engine().prefs().SetInt("Player3SelectedHatNo", 2);
  w.WriteScene("Main", json::array({{{"prefab", "Heroes"}, {"id", "heroes"}, {"name", "Heroes"}}}));
  ASSERT_TRUE(w.Load("Main"));
  w.Frames(2);
  EXPECT_EQ(w.world().FindObjectsOfType<PlayerController>().size(), 1u);
  eng::GameObject* player = w.world().Find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(PlayerController::Instance.get(), player->GetComponent<PlayerController>());
  EXPECT_NE(player->transform().Find("Player1Cube"), nullptr);
  EXPECT_NE(player->transform().Find("LiftSensor"), nullptr);
  PlayerController& hero = *player->GetComponent<PlayerController>();
  ASSERT_TRUE(hero.RightLeg && hero.LeftLeg && hero.LiftObjRef && hero.LiftObjPos);
  EXPECT_FALSE(hero.RightLeg->GetComponent<eng::BoxCollider>()->enabled()) << "legs only strike during a kick";
  hero.KickFunction();
  EXPECT_TRUE(hero.RightLeg->GetComponent<eng::BoxCollider>()->enabled());
  int hands = 0;
  for (eng::GameObject* go : w.world().FindGameObjectsWithTag("Hand"))
    if (go->activeInHierarchy()) ++hands;
  EXPECT_EQ(hands, 2);
  int hats = 0;
  for (const auto& hat : player->GetComponent<ActivatingProps>()->Hats) hats += hat->activeSelf() ? 1 : 0;
  EXPECT_EQ(hats, 1);
}

TEST_F(ShippedPrefabs, EffectTemplatesSpawnByName) {
  w.WriteScene("Main", json::array());
  ASSERT_TRUE(w.Load("Main"));
  for (const char* name : {"CraterMobile", "Dust", "PickupHeart", "StarsForMap"}) {
    ASSERT_TRUE(w.engine().resources().HasPrefab(name)) << name;
    EXPECT_NO_THROW(w.engine().resources().LoadPrefab(name)) << name;
  }
}

TEST_F(ShippedPrefabs, ThePatrolCarShuttlesBetweenItsMarkers) {
  w.WriteScene(
      "Main",
      json::array({{{"prefab", "PatrolCar"},
                    {"id", "car"},
                    {"name", "Car"},
                    {"transform", {{"position", {0, 0.1, 0}}}},
                    {"components",
                     {{{"type", "MoveChar"}, {"fields", {{"MoveToPos", "#front"}, {"MoveToBackPos", "#back"}}}}}}},
                   Obj("front", {0, 0, 30}),
                   Obj("back", {0, 0, -3})}));
  ASSERT_TRUE(w.Load("Main"));
  w.Seconds(1.0);
  EXPECT_NEAR(w.world().Find("Car")->transform().position().z, 6.f, 0.5f);
  EXPECT_NEAR(w.world().Find("Car")->transform().position().y, 0.1f, 1e-3f);
}

}  // namespace
