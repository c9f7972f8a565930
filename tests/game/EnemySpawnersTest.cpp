// The behaviours around enemies: the timed wave, the calming volume, bullets and cars, the one-shot
// push and the marker arrow.

#include "EnemyTestSupport.h"
#include "enemies/EnemyController.h"
#include "enemies/InstantiateEnemy.h"
#include "enemies/MakeEnemyInActive.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using enemytest::Comp;
using enemytest::Enemy;
using enemytest::EnemyFields;
using enemytest::Obj;
using nlohmann::json;

namespace {

// Exercises the objects that wake, calm, shoot, push and point around the enemies, each in a scene
// of its own. The wave tests share two helpers: `LoadWave` lays out numbered sleeping objects with
// a timer that knows them by id, and `Active` counts how many are awake. The other tests write
// their scenes inline and either let simulated time pass or call the trigger method directly.
class Spawners : public enemytest::EnemyScene {
 protected:
  int Active(int count) {
    int n = 0;
    // `FindAny` is needed because sleeping objects have to be counted as well; `count` must not
    // exceed the number loaded, or the lookup finds nothing to ask.
    for (int i = 0; i < count; ++i) n += w.world().FindAny("E" + std::to_string(i))->activeSelf() ? 1 : 0;
    return n;
  }
  void LoadWave(int enemies) {
    json objects = json::array();
    json list = json::array();
    for (int i = 0; i < enemies; ++i) {
      // The objects start inactive and carry no components: the wave merely switches them on, so
      // no real enemy is needed.
      objects.push_back(Obj("E" + std::to_string(i), {i, 0, 20}, json::array(), {{"active", false}}));
      list.push_back("#E" + std::to_string(i));
    }
    objects.push_back(Obj("Wave", {0, 0, 0}, {Comp("InstantiateEnemy", {{"Enemies", list}})}));
    Load(objects);
  }
};

TEST_F(Spawners, TheTimedWaveWakesOneEveryTenSecondsAndSixAtMost) {
  LoadWave(8);
  w.Seconds(9.9);
  EXPECT_EQ(Active(8), 0);
  w.Seconds(0.2);
  EXPECT_EQ(Active(8), 1);
  EXPECT_TRUE(w.world().FindAny("E0")->activeSelf()) << "in list order";
  // This brings the clock to 60.1 s, just past the sixth activation at 60 s.
  w.Seconds(50.0);
  EXPECT_EQ(Active(8), 6);
  // `Count` ends at 7, one past the six that were woken, so it must not be read as the number of
  // active enemies.
  EXPECT_EQ(C<InstantiateEnemy>("Wave").Count, 7);
  w.Seconds(20.0);
  EXPECT_EQ(Active(8), 6) << "the wave stopped at six";
  // Checks that the repeating call itself has ended, not just that its ticks no longer have an
  // effect.
  EXPECT_FALSE(C<InstantiateEnemy>("Wave").IsInvoking("InstEnemy"));
}

TEST_F(Spawners, AWaveShorterThanSixStopsAtTheEndOfItsList) {
  LoadWave(3);
  // Three activations fall at 10, 20 and 30 s. The further 20 s leave room for two more ticks,
  // which would reach past the end of the list.
  w.Seconds(30.1);
  EXPECT_EQ(Active(3), 3);
  w.Seconds(20.0);
  EXPECT_EQ(Active(3), 3);
  EXPECT_EQ(C<InstantiateEnemy>("Wave").CountForEnemy, 3) << "no activation past the end";
  EXPECT_FALSE(C<InstantiateEnemy>("Wave").IsInvoking("InstEnemy"));
}

// Only an object tagged "Player" calms the list; an enemy or a prop walking in does nothing.
TEST_F(Spawners, TheCalmingVolumeAnswersOnlyTheHerosTag) {
  struct Case {
    const char* tag;
    bool calms;
  };
  for (const Case c : {Case{"Player", true}, Case{"Untagged", false}, Case{"LiftableObj", false}}) {
    // The walker is in the volume's own list although it has no enemy component, so calming must
    // also get past an entry it cannot calm.
    Load(json::array({Enemy("Thug", {0, 0, 9}, "EnemyController", EnemyFields({{"PlayerWithInRange", true}})),
                      Obj("Walker", {0, 0, 12}, {Comp("BoxCollider")}, {{"tag", c.tag}}),
                      Obj("Calm", {0, 0, 15}, {Comp("BoxCollider", {{"isTrigger", true}}),
                                               Comp("MakeEnemyInActive", {{"EnemyObjs", {"#Thug", "#Walker"}}})})}));
    C<MakeEnemyInActive>("Calm").OnTriggerEnter(*Get("Walker").GetComponent<eng::BoxCollider>());
    EXPECT_EQ(C<EnemyController>("Thug").PlayerWithInRange, !c.calms) << c.tag;
    // Both flags are expected to stay true in the cases that do not calm, though the scene sets
    // `PlayerWithInRange` alone: the second one follows it during the load.
    EXPECT_EQ(C<EnemyController>("Thug").TempForStorePlayerInRange, !c.calms) << c.tag;
  }
}

// A shooter every 4 s; a bullet sets the car smoking and re-tags it, and flies on past a building.
TEST_F(Spawners, ABulletSmokesACarAndFliesPastABuilding) {
  // Both prefabs must be written before the load, as the shooters and bullets spawn them by name.
  w.WritePrefab("Smoke", Obj("Smoke"));
  w.WritePrefab("Bullet", Obj("Bullet", {0, 0, 0},
                              {Comp("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}),
                               Comp("SphereCollider", {{"radius", 0.1}}), Comp("InstantiateBullet")}));
  // Two separate lanes, at x = 20 with the car and at x = -20 with the building, so the sign of x
  // is enough to tell whose bullet is whose.
  Load(json::array({Obj("ShooterA", {20, 0.5, 0}, {Comp("LoadBullet")}),
                    Obj("Car", {20, 0.5, 10}, {Comp("Rigidbody", {{"mass", 1000}, {"useGravity", false}}), Comp("BoxCollider", {{"size", {2, 1, 4}}})},
                        {{"tag", "CarObj"}}),
                    Obj("ShooterB", {-20, 0.5, 0}, {Comp("LoadBullet")}),
                    Obj("Building", {-20, 1, 10}, {Comp("BoxCollider", {{"size", {6, 6, 2}}})})}));
  w.Seconds(0.9);
  eng::GameObject& car = Get("Car");
  EXPECT_EQ(car.tag(), "None") << "struck: it can no longer be hit";
  // Stops the test if there is no child, because the next line reads child 0.
  ASSERT_EQ(car.transform().childCount(), 1);
  EXPECT_EQ(car.transform().GetChild(0)->gameObject().name(), "Smoke");
  int past = 0;
  for (auto* b : w.world().FindObjectsOfType<eng::SphereCollider>())
    if (b->transform().position().x < 0.f && b->transform().position().z > 11.f) ++past;
  EXPECT_EQ(past, 1) << "the bullet from B flew through the building";
  int bulletsA = 0;
  for (auto* b : w.world().FindObjectsOfType<eng::SphereCollider>()) bulletsA += b->transform().position().x > 0.f;
  EXPECT_EQ(bulletsA, 0) << "the bullet that hit the car is gone";
  w.Seconds(3.2);
  // At 4.1 s both shooters have fired a second time: two new bullets and the first one from B make
  // 3, since the one from A ended at the car.
  EXPECT_EQ(w.world().FindObjectsOfType<eng::SphereCollider>().size(), 3u) << "each shooter fires every 4 s";
}

// The push is an acceleration: the same change of speed whatever the mass.
TEST_F(Spawners, TheOneShotPushIgnoresMass) {
  // The masses differ by a factor of 80, so a push that depended on mass would leave the heavy
  // body with an eightieth of the speed. Gravity is off so that nothing else moves them.
  Load(json::array({Obj("Light", {0, 5, 10}, {Comp("Rigidbody", {{"mass", 1}, {"useGravity", false}}),
                                              Comp("SphereCollider"), Comp("AddForce")}),
                    Obj("Heavy", {10, 5, 10}, {Comp("Rigidbody", {{"mass", 80}, {"useGravity", false}}),
                                               Comp("SphereCollider"), Comp("AddForce")}, {{"transform", {{"position", {10, 5, 10}}, {"rotation", {0, 90, 0}}}}})}));
  w.Frames(3);
  const glm::vec3 light = C<eng::Rigidbody>("Light").velocity(), heavy = C<eng::Rigidbody>("Heavy").velocity();
  EXPECT_GT(light.z, 1.f);
  // The heavy body is turned 90 degrees about y, which points its forward along +x, so its x speed
  // is compared with the light one's z speed.
  EXPECT_NEAR(light.z, heavy.x, 1e-3f);
  EXPECT_NEAR(heavy.z, 0.f, 1e-3f) << "along its own forward";
}

TEST_F(Spawners, TheMarkerArrowHidesOnceItsTargetIsInactive) {
  Load(json::array({Obj("Target"), Obj("Arrow"), Obj("Marker", {0, 0, 0}, {Comp("ArrowDestroyer", {{"Refobj", "#Target"}, {"Arrow", "#Arrow"}})})}));
  w.Frames(2);
  EXPECT_TRUE(w.world().FindAny("Arrow")->activeSelf());
  // The arrow is checked as visible first, so that its hiding can be put down to this change.
  Get("Target").SetActive(false);
  w.Frames(1);
  EXPECT_FALSE(w.world().FindAny("Arrow")->activeSelf());
}

}  // namespace
