// The play-area guard on a small street: a hero left inside stays where it is; one thrown past an
// edge or fallen below the ground is put back inside, on the street, standing still.

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "engine/app/Platform.h"
#include "engine/physics/Rigidbody.h"
#include "levels/PlayAreaGuard.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

json StreetScene(glm::vec3 hero) {
  return json::array(
      {{{"name", "Guard"},
        {"components", json::array({{{"type", "PlayAreaGuard"},
                                     {"fields", {{"AreaMin", {-5, -2, 0}}, {"AreaMax", {5, 30, 40}}, {"Margin", 1},
                                                 {"ReturnHeight", 0.5}}}}})}},
       {{"name", "Ground"},
        {"layer", "Ground"},
        {"transform", {{"position", {0, -0.5, 20}}}},
        {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {10, 1, 40}}}}}})}},
       {{"name", "Player"},
        {"tag", "Player"},
        {"transform", {{"position", {hero.x, hero.y, hero.z}}}},
        {"components", json::array({{{"type", "Rigidbody"},
                                     {"fields", {{"mass", 70}}}},
                                    {{"type", "CapsuleCollider"}, {"fields", {{"radius", 0.3}, {"height", 1.8}}}}})}}});
}

// A world with physics, so the hero falls, lands and flies as in a level.
struct Street : skytest::TestWorld {
  explicit Street(glm::vec3 hero) : skytest::TestWorld(RegisterGameTypes) {
    eng::InstallPhysics(engine());
    WriteScene("Main", StreetScene(hero));
  }
};

struct Case {
  const char* what;
  glm::vec3 start;
  glm::vec3 back;  // where the guard puts the hero (x, z); y is checked to be near the street
  int returns;
};

class PlayAreaGuardStreet : public ::testing::TestWithParam<Case> {};

TEST_P(PlayAreaGuardStreet, PutsAStrayHeroBackOnTheStreet) {
  const Case c = GetParam();
  Street w(c.start);
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  w.Frames(3);
  const glm::vec3 p = w.Get("Player").transform().position();
  EXPECT_EQ(w.C<PlayAreaGuard>("Guard").TimesReturned, c.returns) << c.what;
  EXPECT_NEAR(p.x, c.back.x, 0.05f) << c.what;
  EXPECT_NEAR(p.z, c.back.z, 0.05f) << c.what;
  EXPECT_GT(p.y, -0.2f) << c.what << ": above the ground";
  EXPECT_LT(p.y, 2.f) << c.what << ": on the street";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayAreaGuardStreet,
    ::testing::Values(Case{"inside", {2, 1, 10}, {2, 0, 10}, 0}, Case{"past +x", {9, 1, 10}, {4, 0, 10}, 1},
                      Case{"past -x", {-12, 1, 25}, {-4, 0, 25}, 1}, Case{"past the far end", {0, 1, 55}, {0, 0, 39}, 1},
                      Case{"behind the start, past a corner", {-8, 1, -6}, {-4, 0, 1}, 1},
                      Case{"fallen through the ground", {3, -6, 20}, {3, 0, 20}, 1}));

TEST(PlayAreaGuard, AReturnedHeroStandsStill) {
  Street w({4, 1, 10});
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  w.Frames(1);
  w.C<eng::Rigidbody>("Player").AddForce({40, 4, 0}, eng::ForceMode::VelocityChange);  // thrown at the +x edge
  w.Frames(20);
  const glm::vec3 v = w.C<eng::Rigidbody>("Player").velocity();
  EXPECT_LT(std::abs(v.x), 0.5f) << "the throw's speed is gone";
  EXPECT_EQ(w.C<PlayAreaGuard>("Guard").TimesReturned, 1);
  w.Frames(30);
  EXPECT_EQ(w.C<PlayAreaGuard>("Guard").TimesReturned, 1) << "once back, it stays inside";
}

TEST(PlayAreaGuard, AMarginWiderThanTheAreaReturnsToItsMiddle) {
  PlayAreaGuard g;
  g.AreaMin = {0, -1, 0};
  g.AreaMax = {1, 10, 20};
  g.Margin = 2;
  const glm::vec3 p = g.ReturnPoint({5, 0, 30});
  EXPECT_FLOAT_EQ(p.x, 0.5f);
  EXPECT_FLOAT_EQ(p.z, 18.f);
}

}  // namespace
