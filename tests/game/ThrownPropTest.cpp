// A thrown or loosened prop (CarScriptForDertroyotherObj), and the volume that brings the target in.

#include "VehicleTestSupport.h"
#include "enemies/EnemyController.h"
#include "engine/app/Platform.h"
#include "engine/math/Euler.h"
#include "engine/physics/Rigidbody.h"
#include "levels/ActivateTruck.h"
#include "levels/CarScriptForDertroyotherObj.h"

using namespace vehicletest;

namespace {

// Feeds a prop's script contacts made by hand and checks what each kind of struck object gets
// back. The fixture loads one scene with the prop far from its targets, and Strike calls
// OnCollisionEnter directly, so no test waits for two bodies to meet. Effects that come later are
// reached by stepping the world with Seconds or Frames. The script can leave the prop while a test
// runs, so tests fetch it anew through script(), which gives null once it has gone. A second
// fixture does the same for a trigger volume that activates hidden objects.
class ThrownProp : public LevelScene {
 protected:
  ThrownProp() : LevelScene("Level4") { eng::InstallPhysics(w.engine()); }

  void SetUp() override {
    // Gravity is off here and on the car: neither has a floor under it, and both would fall while
    // a test steps time.
    json prop = Obj("Prop", {0, 1, -20},
                    {Comp("Rigidbody", {{"mass", 1000}, {"useGravity", false}}), Comp("CarScriptForDertroyotherObj")},
                    {{"tag", "LiftableObj"}});
    prop["children"] = json::array({Inactive(Obj("Explosion1"))});
    int x = 0;  // apart, so that nothing touches anything by itself
    auto thing = [&x](const std::string& name, const std::string& tag) {
      // The step is added before the object is placed, so Road stands at x 10, Lamp at 20 and so
      // on to Truck at 60.
      return Obj(name, {x += 10, 0, 5}, {Comp("BoxCollider")}, {{"tag", tag}});
    };
    json enemy = Obj("Enemy", {-20, 0, 8},
                     {Comp("Rigidbody", {{"mass", 400}, {"isKinematic", true}, {"constraints", 126}}),
                      Comp("EnemyController", {{"HealthOfTheEnemy", 150}})});
    Load(json::array({prop, thing("Road", "Road"), thing("Lamp", "Lamp"), thing("Hidrant", "Hidrant"),
                      thing("Wall", "Untagged"), thing("Hero", "Player"), thing("Truck", "Untagged"), enemy,
                      Obj("Car", {-10, 0, 5}, {Comp("Rigidbody", {{"useGravity", false}}), Comp("BoxCollider")},
                          {{"tag", "CarObj"}})}));
  }

  CarScriptForDertroyotherObj* script() { return Get("Prop").GetComponent<CarScriptForDertroyotherObj>(); }
  // Needs the script still on the prop, as the pointer is used unchecked. The default point lies
  // half a unit nearer the prop than the targets, which stand at z 5.
  void Strike(const std::string& name, glm::vec3 point = {0, 0, 4.5f}) {
    script()->OnCollisionEnter(Contact(Get(name), point));
  }
};

TEST_F(ThrownProp, AThrownCarSetsOffItsOwnExplosionOnce) {
  prefs().SetInt("HaveTheExplosion", 1);
  Strike("Hero");
  EXPECT_TRUE(Active("Explosion1"));
  EXPECT_EQ(prefs().GetInt("HaveTheExplosion"), 0);
  // Hidden again by hand, so that a second activation would show; the first strike has already put
  // the pref back to 0.
  Get("Explosion1").SetActive(false);
  Strike("Hero");
  EXPECT_FALSE(Active("Explosion1")) << "only while the throw's flag is up";
}

TEST_F(ThrownProp, TheRoadCracksFlatWhereItLands) {
  Strike("Road", {2, 0, 3});
  eng::GameObject* crack = w.world().Find("RoadCrack");
  ASSERT_NE(crack, nullptr);
  // The crack keeps the contact's x and z and is raised 0.1 above it: (2, 0, 3) becomes (2, 0.1,
  // 3).
  EXPECT_NEAR(glm::distance(crack->transform().position(), glm::vec3(2, 0.1f, 3)), 0.f, 1e-5f);
  const glm::vec3 e = eng::Euler::FromQuat(crack->transform().rotation());
  EXPECT_NEAR(e.x, 90.f, 1e-3f);
  EXPECT_EQ(crack->transform().parent(), nullptr);
}

TEST_F(ThrownProp, LampsAndHydrantsAreKnockedLooseCarsShoved) {
  Strike("Lamp");
  Strike("Hidrant");
  Strike("Car");
  // Lamp and hydrant are loaded with a collider only, so a body found here was added by the
  // strike.
  EXPECT_NE(Get("Lamp").GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_EQ(Get("Lamp").tag(), "LiftableObj") << "a knocked lamp can be lifted";
  EXPECT_NE(Get("Hidrant").GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_EQ(Get("Hidrant").tag(), "Hidrant");
  w.Frames(2);  // the impulses act in the next fixed step
  EXPECT_GT(Get("Lamp").GetComponent<eng::Rigidbody>()->velocity().z, 0.f) << "along the prop's forward";
  EXPECT_GT(Get("Car").GetComponent<eng::Rigidbody>()->velocity().z, 0.f);
}

TEST_F(ThrownProp, OnlyTheFirstContactThatIsNeitherHeroNorCarStartsTheFarewell) {
  Strike("Hero");
  Strike("Car");
  // Longer than the one-second farewell, so a countdown begun by the hero or the car would have
  // ended by now.
  w.Seconds(1.5);
  ASSERT_NE(script(), nullptr) << "the hero and cars do not end the prop's work";
  Strike("Wall");
  w.Seconds(0.5);
  Strike("Road");  // a later contact does not push the farewell back
  // This is 1.05 s after the wall but 0.55 s after the road; had the road restarted the countdown,
  // the script would still be here.
  w.Seconds(0.55);
  EXPECT_EQ(script(), nullptr) << "gone one second after the wall";
}

TEST_F(ThrownProp, ATruckStruckLosesItsTagAFifthOfASecondLater) {
  Get("Truck").setTag("Truck");
  Strike("Truck");
  w.Seconds(0.15);
  EXPECT_EQ(Get("Truck").tag(), "Truck");
  w.Seconds(0.1);
  EXPECT_EQ(Get("Truck").tag(), "None");
}

// The struck enemy falls with its body free; half a second later the body is frozen again (so the
// enemy can walk its navigation mesh once it stands) and the prop lets go.
TEST_F(ThrownProp, BowlsOverOneEnemyAndFreezesItsBodyHalfASecondLater) {
  Strike("Enemy", {0, 1, 7.7f});
  auto& body = *Get("Enemy").GetComponent<eng::Rigidbody>();
  // The strike takes 100 points: 150 becomes 50.
  EXPECT_FLOAT_EQ(C<EnemyController>("Enemy").HealthOfTheEnemy, 50.f);
  EXPECT_FALSE(body.isKinematic);
  EXPECT_EQ(body.constraints, eng::RigidbodyConstraints::None);
  EXPECT_EQ(script()->TempForStorinCol.get(), &Get("Enemy"));
  Strike("Enemy");
  Strike("Lamp");
  EXPECT_FLOAT_EQ(C<EnemyController>("Enemy").HealthOfTheEnemy, 50.f) << "one enemy, once";
  EXPECT_EQ(Get("Lamp").tag(), "Lamp") << "the prop does nothing more after its strike";
  w.Seconds(0.45);
  EXPECT_FALSE(body.isKinematic);
  w.Seconds(0.1);
  EXPECT_TRUE(body.isKinematic);
  EXPECT_EQ(body.constraints, eng::RigidbodyConstraints::FreezeAll);
  // After an enemy the script is gone within 0.55 s, sooner than the full second that follows a
  // wall.
  EXPECT_EQ(script(), nullptr);
}

TEST_F(ThrownProp, TheSceneCanSetOffTheExplosionByItself) {
  script()->CallExplosion();
  EXPECT_FALSE(Active("Explosion1"));
  prefs().SetInt("HaveTheExplosion", 1);
  script()->CallExplosion();
  EXPECT_TRUE(Active("Explosion1"));
}

class TruckArrival : public LevelScene {
 protected:
  TruckArrival() : LevelScene("Level10") {}
};

TEST_F(TruckArrival, TheHeroArrivingBringsTheTargetAndItsHealth) {
  Load(json::array(
      {Obj("Gate", {0, 0, 0}, {Comp("ActivateTruck", {{"Truck", "#Truck"}, {"HealthOfTheTruck", "#Health"}})}),
       Inactive(Obj("Truck")), Inactive(Obj("Health")), Obj("Player", {0, 0, 0}, {Comp("BoxCollider")}),
       Obj("Enemy", {0, 0, 0}, {Comp("BoxCollider")})}));
  auto& gate = C<ActivateTruck>("Gate");
  // Enemy and player are built alike apart from their names, so the gate cannot be letting in just
  // any collider.
  gate.OnTriggerEnter(*Get("Enemy").GetComponent<eng::BoxCollider>());
  EXPECT_FALSE(Active("Truck"));
  gate.OnTriggerEnter(*Get("Player").GetComponent<eng::BoxCollider>());
  EXPECT_TRUE(Active("Truck"));
  EXPECT_TRUE(Active("Health"));
}

}  // namespace
