// The scene-wide look (ambient light, fog, shadow distance) read from a scene file's "settings".

#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

// Two loads on one engine: Foggy sets seven keys and Plain has no "settings" at all, so a value
// carried over from the first scene would show in the last two checks.
TEST(RenderSettings, ASceneFilesSettingsReachTheRendererAndTheNextSceneStartsFromDefaults) {
  skytest::TestWorld w(eng::RegisterPlatformTypes, {"Foggy", "Plain"});
  // No window: the renderer reads its settings but never touches GL.
  auto& render = static_cast<eng::RenderSystem&>(w.engine().AddSystem(std::make_unique<eng::RenderSystem>(w.engine())));
  // fogColor has four numbers here but is compared as a vec3 below: the fourth is accepted and
  // dropped.
  w.assets().WriteJson("scenes/Foggy.json", {{"name", "Foggy"},
                                             {"settings",
                                              {{"ambientLight", {0.1, 0.2, 0.3}},
                                               {"fog", true},
                                               {"fogColor", {0.6, 0.7, 0.8, 1}},
                                               {"fogMode", "Linear"},
                                               {"fogStartDistance", 10},
                                               {"fogEndDistance", 90},
                                               {"shadowDistance", 25}}},
                                             {"objects", json::array()}});
  w.WriteScene("Plain", json::array());
  ASSERT_TRUE(w.Load("Foggy")) << w.engine().scenes().lastError();
  const eng::RenderSettings& s = render.settings();
  EXPECT_EQ(s.ambientLight, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fogColor, glm::vec3(0.6f, 0.7f, 0.8f));
  EXPECT_EQ(s.fogMode, eng::RenderSettings::FogMode::Linear);
  EXPECT_EQ(s.fogStartDistance, 10.f);
  EXPECT_EQ(s.fogEndDistance, 90.f);
  EXPECT_EQ(s.shadowDistance, 25.f);
  // (50 - 10) / (90 - 10) = 0.5.
  EXPECT_FLOAT_EQ(s.FogFactor(50.f), 0.5f) << "half way between start and end";

  ASSERT_TRUE(w.Load("Plain"));
  EXPECT_FALSE(render.settings().fog) << "a scene without settings gets the defaults";
  // Compared with a fresh RenderSettings rather than a literal, so changing the default does not
  // break this test.
  EXPECT_EQ(render.settings().ambientLight, eng::RenderSettings().ambientLight);
}

TEST(RenderSettings, FogFactorsFollowTheirMode) {
  eng::RenderSettings s;
  EXPECT_EQ(s.FogFactor(500.f), 0.f) << "fog off";
  s.fog = true;
  s.fogMode = eng::RenderSettings::FogMode::ExponentialSquared;
  s.fogDensity = 0.01f;
  // Density times distance is 0.01 * 100 = 1, and its square is 1, so the factor is 1 - 1/e, about
  // 0.632.
  EXPECT_NEAR(s.FogFactor(100.f), 1.f - std::exp(-1.f), 1e-6f);
  EXPECT_EQ(s.FogFactor(0.f), 0.f);
  s.fogMode = eng::RenderSettings::FogMode::Linear;
  s.fogStartDistance = 20.f;
  s.fogEndDistance = 20.f;
  // With start equal to end, dividing by the ramp's length would be a division by zero. The factor
  // must jump from 0 to 1 at 20 instead.
  EXPECT_EQ(s.FogFactor(19.f), 0.f) << "a zero-length ramp is a wall";
  EXPECT_EQ(s.FogFactor(21.f), 1.f);
}

TEST(RenderSettings, WrongValuesAreRejectedNamingTheKey) {
  struct Case {
    json settings;
    // Text the exception's message must contain.
    const char* mentions;
  };
  const Case cases[] = {
      {{{"fogMode", "Exponential"}}, "fogMode"},
      {{{"fog", 1}}, "settings.fog"},
      {{{"ambientLight", {0.1, 0.2}}}, "ambientLight"},
      {{{"fogColor", {0.1, "a", 0.3}}}, "fogColor"},
      {{{"fogDensity", "thick"}}, "fogDensity"},
      {{{"shadowDistance", 0}}, "shadowDistance"},
      {json::array(), "settings"},
  };
  for (const auto& c : cases) {
    // Adds the offending JSON to any failure inside this pass of the loop.
    SCOPED_TRACE(c.settings.dump());
    try {
      eng::RenderSettings::FromJson(c.settings);
      // Reached only if FromJson returned. The failure is non-fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

}  // namespace
