// The game's effect prefabs: each loads, draws from particle emitters, keeps under 300 live
// particles, and a one-shot effect is gone within about 2 s; looping ones (smoke on a struck
// target, fire on a wreck) and decals stay.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Platform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystems.h"
#include "engine/scene/Resources.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

struct EffectCase {
  const char* name;
  bool cleansUp;  // the spawned object destroys itself when spent
};

const EffectCase kEffects[] = {
    {"Explosion", true},     {"Dust", true},       {"HitEffect1Flash", true}, {"PickupHeart", true},
    {"StarsForMap", true},   {"CoinBurst", true},  {"Smoke", false},          {"WreckFire", false},
    {"RoadCrack", false},    {"CraterMobile", false}, {"SuperPowerBlast", false}, {"Oildrum", false},
};

// Each test gets a copy of the effect prefabs in its own asset folder.
class ShippedEffects : public ::testing::TestWithParam<EffectCase> {
 protected:
  ShippedEffects() : w(eng::RegisterPlatformTypes) {
    // The copy makes the last folder but not its parent, so prefabs has to exist first.
    fs::create_directories(w.assets().path() / "prefabs");
    fs::copy(fs::path(SKY_DEFAULT_ASSETS) / "prefabs/effects", w.assets().path() / "prefabs/effects",
             fs::copy_options::recursive);
    eng::InstallFx(w.engine());
    w.WriteScene("Main", nlohmann::json::array());
  }
  skytest::TestWorld w;
};

TEST_P(ShippedEffects, SpawnByNameStayWithinTheirBudgetAndCleanUp) {
  const EffectCase& c = GetParam();
  ASSERT_TRUE(w.Load("Main"));
  ASSERT_TRUE(w.engine().resources().HasPrefab(c.name));
  eng::GameObject* fx = w.engine().scenes().Instantiate(w.engine().resources().LoadPrefab(c.name), {0.f, 1.f, 0.f},
                                                        glm::quat(1, 0, 0, 0));
  ASSERT_NE(fx, nullptr);
  // Emitters on child objects count too, so an effect may have them below its root.
  const auto emitters = fx->GetComponentsInChildren<eng::ParticleSystem>();
  ASSERT_FALSE(emitters.empty()) << c.name << " draws with particles";
  // y is the upper end of the random lifetime range.
  for (const eng::ParticleSystem* e : emitters) EXPECT_LE(e->startLifetime.y, 2.f) << c.name;
  const auto* registry = w.engine().GetSystem<eng::ParticleSystems>();
  int most = 0;
  // 150 frames are 2.5 s, half a second more than the 2 s limit. The peak is taken frame by frame
  // because a burst may be gone by the end.
  for (int frame = 0; frame < 150; ++frame) {
    w.Frames(1);
    most = std::max(most, registry->particleCount());
  }
  EXPECT_GT(most, 0) << c.name << " emits on its own";
  EXPECT_LE(most, 300) << c.name;
  // The comparison works both ways: an effect marked cleansUp must have left no emitter, and one
  // without the mark must still have at least one.
  EXPECT_EQ(w.world().FindObjectsOfType<eng::ParticleSystem>().empty(), c.cleansUp) << c.name << " after 2.5 s";
}

// GoogleTest takes letters, digits and underscores in these names, which the prefab names satisfy.
INSTANTIATE_TEST_SUITE_P(Each, ShippedEffects, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
