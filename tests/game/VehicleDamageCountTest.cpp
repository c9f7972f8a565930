// A destructible vehicle: counted once when its points run out, replaced by its wreck 3.5 s later.

#include "VehicleTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "hero/PlayerController.h"
#include "levels/VehicleDamageCount.h"

using namespace vehicletest;

namespace {

// Runs a car's points down and follows what comes of it: the tally of destroyed cars in the prefs,
// then the body hidden and its explosion detached and shown. Tests lower DamageCount directly and
// step time, because the tally changes in a frame tick and not at the hit. Load itself runs one
// frame, so a car loaded with no points is counted before the test goes on. The second fixture
// reaches the same counter through the hero's punch.
class VehicleDestruction : public LevelScene {
 protected:
  VehicleDestruction() : LevelScene("Level13") {}

  // A car at (4, 0, 7) whose explosion hangs under it, 1 unit up.
  void LoadCar(int damage, bool explosion = true) {
    json fields = {{"DamageCount", damage}};
    // Without the explosion only the reference is left out; the hidden Blast child is there either
    // way.
    if (explosion) fields["Level3CarExplosion"] = "#Blast";
    json car = Obj("Car", {4, 0, 7}, {Comp("VehicleDamageCount", fields)}, {{"tag", "CarObj"}});
    car["children"] = json::array({Inactive(Obj("Blast", {0, 1, 0}))});
    Load(json::array({car}));
  }
  VehicleDamageCount& car() { return C<VehicleDamageCount>("Car"); }
  int destroyed() { return prefs().GetInt("CountForCarsDamaged"); }
};

TEST_F(VehicleDestruction, CountsOnceInTheFrameThePointsRunOut) {
  struct Case {
    int start, hit;
    int counted;
  };
  // The limit is 0 or less: 100 - 100 = 0 and 5 - 10 = -5 both count, while 1 does not.
  for (const Case c : {Case{0, 0, 1}, Case{5, 10, 1}, Case{10, 0, 0}, Case{100, 100, 1}, Case{1, 0, 0}}) {
    SCOPED_TRACE("start " + std::to_string(c.start) + ", hit " + std::to_string(c.hit));
    // The tally lives in the prefs, which loading the scene again does not reset.
    prefs().SetInt("CountForCarsDamaged", 0);
    LoadCar(c.start);
    car().DamageCount -= c.hit;
    w.Frames(1);
    EXPECT_EQ(destroyed(), c.counted) << "counted in the next frame tick, not at the explosion";
    // TempBool stays true while the car is uncounted and turns false once it has been counted.
    EXPECT_EQ(car().TempBool, c.counted == 0);
  }
}

TEST_F(VehicleDestruction, ACarDestroyedTwiceCountsOnce) {
  LoadCar(5);
  prefs().SetInt("CountForCarsDamaged", 2);  // two cars went before this one
  car().DamageCount -= 10;
  w.Frames(2);
  car().DamageCount -= 100;  // hit again while it burns
  w.Seconds(5.0);
  // The later hit still lowers the points, 5 - 10 - 100 = -105, but adds nothing to the tally.
  EXPECT_EQ(car().DamageCount, -105);
  EXPECT_EQ(destroyed(), 3);
}

TEST_F(VehicleDestruction, TheWreckTakesTheBodysPlaceThreeAndAHalfSecondsLater) {
  LoadCar(0);
  w.Seconds(3.4);
  EXPECT_TRUE(Active("Car"));
  EXPECT_FALSE(Active("Blast"));
  w.Seconds(0.2);
  EXPECT_FALSE(Active("Car")) << "the body vanishes";
  ASSERT_TRUE(Active("Blast"));
  EXPECT_EQ(Get("Blast").transform().parent(), nullptr) << "the explosion is set free";
  const glm::vec3 at = Get("Blast").transform().position();
  // The world position survives the detaching: the car's (4, 0, 7) plus the local (0, 1, 0).
  EXPECT_NEAR(glm::distance(at, glm::vec3(4, 1, 7)), 0.f, 1e-5f) << "and stays where it hung";
}

TEST_F(VehicleDestruction, WithoutAnExplosionTheCarIsCountedButStays) {
  LoadCar(0, false);
  w.Seconds(4.0);
  EXPECT_EQ(destroyed(), 1);
  EXPECT_TRUE(Active("Car"));
}

// The hero's strikes reach the counter by its field name: one punch on a car with 5 points left.
class HeroStrikesCar : public LevelScene {
 protected:
  HeroStrikesCar() : LevelScene("Level13") {
    w.assets().WriteJson("animators/Player1Animator.json", herotest::HeroController());
    eng::InstallAnim(w.engine());
    eng::InstallPhysics(w.engine());
    prefs().SetInt("SelectedChar", 1);
  }
};

TEST_F(HeroStrikesCar, APunchThatTakesTheLastPointsCountsTheCarOnce) {
  // The car stands 30 units from the hero, so the contacts come only from the calls below.
  Load(json::array({Obj("Player", {0, 0, 0},
                        {Comp("Animator", {{"controller", "Player1Animator"}}),
                         Comp("PlayerController", {{"IsDestructionLevel", true}})}),
                    Obj("Car", {0, 0, 30},
                        {Comp("Rigidbody", {{"useGravity", false}}), Comp("BoxCollider"),
                         Comp("VehicleDamageCount", {{"DamageCount", 5}})},
                        {{"tag", "CarObj"}})}));
  auto& hero = C<PlayerController>("Player");
  w.Seconds(0.6);
  hero.PunchFunction();
  w.Seconds(0.3);
  // Checked before the contact, so a punch that never began is told apart from one that did no
  // damage.
  ASSERT_EQ(C<eng::Animator>("Player").GetCurrentAnimatorStateInfo(0).name, "Punch1");
  hero.OnTriggerEnter(*Get("Car").GetComponent<eng::BoxCollider>());
  // The punch takes 10 points and the counter is not held at zero: 5 becomes -5.
  EXPECT_EQ(C<VehicleDamageCount>("Car").DamageCount, -5);
  w.Frames(1);
  EXPECT_EQ(prefs().GetInt("CountForCarsDamaged"), 1);
  w.Seconds(1.2);
  hero.OnTriggerEnter(*Get("Car").GetComponent<eng::BoxCollider>());  // a counter at 0 or less takes no more
  w.Frames(1);
  EXPECT_EQ(C<VehicleDamageCount>("Car").DamageCount, -5);
  EXPECT_EQ(prefs().GetInt("CountForCarsDamaged"), 1);
}

}  // namespace
