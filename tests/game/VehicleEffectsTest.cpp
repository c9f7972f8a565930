// The shipped vehicle effects: the parts the code looks up by name, and the blast that replaces a
// destroyed car and throws what stands near it.

#include "VehicleTestSupport.h"
#include "engine/app/Platform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "levels/DamaeController.h"
#include "levels/VehicleDamageCount.h"
#include "support/ReadText.h"

using namespace vehicletest;

namespace {

// Builds scenes from the shipped prefab files, so a part renamed or dropped in an asset fails
// here. The shipped files must replace the simple ones before Load, which the constructor sees to.
// One test inspects a fresh car; the other loads a car with no points left, waits until its
// explosion takes over and reads the motion of the bodies around it.
class VehiclePrefabs : public LevelScene {
 protected:
  VehiclePrefabs() : LevelScene("Level13") {
    eng::InstallPhysics(w.engine());
    UseShippedPrefabs();
  }
  static json Instance(const std::string& prefab, const std::string& name, json position, json extra = json::object()) {
    json o = {{"prefab", prefab}, {"id", name}, {"name", name}, {"transform", {{"position", position}}}};
    // Extra keys are set last and replace a whole top-level entry of the same name; nothing is
    // merged here.
    for (auto& [k, v] : extra.items()) o[k] = v;
    return o;
  }
  static json Ground() {
    // One unit thick and centred at -0.5, so its top is at y 0, where the tests place their
    // prefabs.
    return Obj("Ground", {0, -0.5, 0}, {Comp("BoxCollider", {{"size", {80, 1, 80}}})}, {{"tag", "Road"}});
  }
};

TEST_F(VehiclePrefabs, TheCarCarriesItsCountersAndItsHiddenWreck) {
  Load(json::array({Ground(), Instance("DestructibleCar", "Car", {0, 0, 0})}));
  eng::GameObject& car = Get("Car");
  EXPECT_EQ(car.tag(), "CarObj");
  auto& counter = C<VehicleDamageCount>("Car");
  EXPECT_GT(counter.DamageCount, 0);
  // An ASSERT, because the lines below go through this reference.
  ASSERT_TRUE(counter.Level3CarExplosion);
  EXPECT_EQ(counter.Level3CarExplosion->transform().parent(), &car.transform()) << "a child of the body";
  EXPECT_FALSE(counter.Level3CarExplosion->activeSelf());
  for (const char* part : {"Wreck", "Flash", "Blast", "Fire", "Scorch"})
    EXPECT_NE(counter.Level3CarExplosion->transform().Find(part), nullptr) << part;
  const auto& dents = C<DamaeController>("Car").deformableMeshFilters;
  EXPECT_EQ(dents.size(), 8u) << "body, cabin, lights and wheels; the hidden wreck is not dented";
  for (const auto& filter : dents) EXPECT_TRUE(filter->gameObject().activeInHierarchy());
}

TEST_F(VehiclePrefabs, TheBlastThrowsWhatIsNearAwayAndLeavesWhatIsFar) {
  Load(json::array({Ground(),
                    Instance("DestructibleCar", "Car", {0, 0, 0},
                             {{"components", {Comp("VehicleDamageCount", {{"DamageCount", 0}})}}}),
                    Instance("Oildrum", "Near", {3, 0, 0}), Instance("Oildrum", "Far", {12, 0, 0}),
                    Obj("Post", {0, 0, 3}, {Comp("Rigidbody", {{"isKinematic", true}}), Comp("BoxCollider")})}));
  // Just short of the 3.5 s delay, which has been running since Load's frame because the car
  // starts at 0 points; the next 0.1 s passes it.
  w.Seconds(3.45);
  EXPECT_TRUE(Get("Car").activeSelf());
  w.Seconds(0.1);
  ASSERT_FALSE(Get("Car").activeSelf()) << "the wreck has taken the car's place";
  eng::GameObject& wreck = Get("CarExplosion");
  // Active in the hierarchy although the car is not, so it no longer hangs under the body.
  EXPECT_TRUE(wreck.activeInHierarchy());
  EXPECT_TRUE(wreck.transform().Find("Flash")->gameObject().activeSelf());
  w.Frames(2);
  const glm::vec3 near = Get("Near").GetComponent<eng::Rigidbody>()->velocity();
  // The drum stands at x 3 and the car at 0, so away from the blast means positive x.
  EXPECT_GT(near.x, 1.f) << "thrown away from the blast";
  EXPECT_GT(near.y, 0.f) << "and upwards";
  EXPECT_LT(glm::length(Get("Far").GetComponent<eng::Rigidbody>()->velocity()), 0.05f) << "beyond the blast's reach";
  // The post is as near as the thrown drum, 3 units off, and is compared exactly because it must
  // not move at all.
  EXPECT_EQ(Get("Post").transform().position(), glm::vec3(0, 0, 3)) << "kinematic bodies stay";
  w.Seconds(0.4);
  EXPECT_FALSE(wreck.transform().Find("Flash")->gameObject().activeSelf()) << "the flash is brief";
  EXPECT_TRUE(wreck.transform().Find("Fire")->gameObject().activeSelf()) << "the fire burns on";
}

}  // namespace
