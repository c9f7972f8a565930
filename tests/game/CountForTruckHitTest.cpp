// The level's big target: hits by thrown props, the enemy waves they bring, and the final hit.

#include "VehicleTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "levels/CarScriptForDertroyotherObj.h"
#include "levels/CountForTruckHit.h"
#include "levels/ExplosionBlast.h"

using namespace vehicletest;

namespace {

// The mesh renderer lets the tests tell a hidden mesh from a deactivated object, which the
// helicopter levels treat differently.
json Part(const std::string& name) {
  return Obj(name, {0, 0, 0}, {Comp("MeshFilter", {{"mesh", "Cube"}}), Comp("MeshRenderer")});
}

// Fixture for the target. The scene name is a parameter because the same component behaves
// differently from level to level, and the derived fixtures below pass in other names.
class TruckHits : public LevelScene {
 protected:
  explicit TruckHits(const std::string& scene = "Level11") : LevelScene(scene) {}

  // The target, inactive waves and effects, five cars, helicopter parts and a prop pile.
  void LoadTarget(int target, json extra = json::object(), json more = json::array()) {
    json fields = {{"MaxCountForLevelCom", target}, {"Truck", "#Truck"},          {"KeyObject", "#Key"},
                   {"HealthOfTheTruck", "#Health"}, {"ExplosionEffect", "#Boom"}, {"Explosion", "#Boom2"},
                   {"HelicopterObj", "#Heli"},      {"HelicopterObj1", "#Heli1"}, {"HelicopterObj2", "#Heli2"}};
    for (int i = 1; i <= 4; ++i) fields["MakeEnemy" + std::to_string(i) + "Active"] = "#Wave" + std::to_string(i);
    for (int i = 1; i <= 5; ++i) fields["Car" + std::to_string(i)] = "#Car" + std::to_string(i);
    // Extra fields are copied after the defaults, so a test can replace one of them, for example
    // set KeyObject to null. Objects in `more` are appended last.
    for (auto& [k, v] : extra.items()) fields[k] = v;
    json objects = json::array({Obj("Truck", {0, 0, 20}, {Comp("Animator"), Comp("CountForTruckHit", fields)}),
                                Inactive(Obj("Key")), Obj("Health"), Inactive(Obj("Boom")), Inactive(Obj("Boom2")),
                                Part("Heli"), Part("Heli1"), Part("Heli2")});
    // Waves start inactive, so each bit reported by waves() stands for a wave that a hit brought
    // in.
    for (int i = 1; i <= 4; ++i) objects.push_back(Inactive(Obj("Wave" + std::to_string(i))));
    for (int i = 1; i <= 5; ++i) objects.push_back(Obj("Car" + std::to_string(i)));
    // Eight separate props are needed because a prop that has been counted cannot be used for
    // another hit.
    for (int i = 1; i <= 8; ++i)
      objects.push_back(
          Obj("Prop" + std::to_string(i), {0, 0, 0}, {Comp("CarScriptForDertroyotherObj")}, {{"tag", "LiftableObj"}}));
    for (const auto& o : more) objects.push_back(o);
    Load(objects);
  }
  CountForTruckHit& target() { return C<CountForTruckHit>("Truck"); }
  // Prop n strikes the target, then a frame runs (the waves come in the frame tick).
  void Hit(int prop, glm::vec3 point = {0, 1, 19}) {
    // The collision is handed to the target directly, so where the prop stands does not matter,
    // and `point` alone says where the hit landed.
    target().OnCollisionEnter(Contact(Get("Prop" + std::to_string(prop)), point));
    w.Frames(1);
  }
  // Packs the active waves into a bit mask with wave 1 in the lowest bit: waves 1 and 3 together
  // give 1 + 4 = 0b0101. One comparison then checks all four, including those that should still be
  // hidden.
  int waves() {
    int shown = 0;
    for (int i = 1; i <= 4; ++i) shown += Active("Wave" + std::to_string(i)) ? 1 << (i - 1) : 0;
    return shown;
  }
};

TEST_F(TruckHits, OnlyLiftablePropsCountAndEachOnce) {
  LoadTarget(4);
  // Prop1 keeps its prop script and loses just the tag, so the test shows that the tag decides
  // whether a hit counts.
  Get("Prop1").setTag("CarObj");
  Hit(1);
  EXPECT_EQ(CountForTruckHit::NoOfHits, 0) << "a car that is not a loosened prop does not count";
  Get("Prop2").setTag("LiftableObj");
  // The two hits land at different points. If the second one counted too, there would be a second
  // smoke, and the child count below would be 2.
  Hit(2, {0.5f, 1.2f, 19.f});
  Hit(2);
  EXPECT_EQ(CountForTruckHit::NoOfHits, 1) << "the same prop twice counts once";
  EXPECT_EQ(Get("Prop2").tag(), "None");
  EXPECT_FALSE(C<CarScriptForDertroyotherObj>("Prop2").enabled()) << "the counted prop stops acting";
  ASSERT_EQ(Get("Truck").transform().childCount(), 1) << "one smoke per counted hit";
  eng::Transform* smoke = Get("Truck").transform().GetChild(0);
  EXPECT_EQ(smoke->gameObject().name(), "Smoke");
  EXPECT_NEAR(glm::distance(smoke->position(), glm::vec3(0.5f, 1.2f, 19.f)), 0.f, 1e-5f) << "where it was hit";
}

TEST_F(TruckHits, Level11BringsWavesByCountAndTheFinalHitAtItsTarget) {
  LoadTarget(4);
  // Indexed by hit - 1: wave 1 comes at the first hit, wave 2 at the second, nothing new at the
  // third, wave 3 at the fourth and wave 4 at the fifth, which is one past the target of 4.
  const int expected[] = {0b0001, 0b0011, 0b0011, 0b0111, 0b1111};
  for (int hit = 1; hit <= 5; ++hit) {
    Hit(hit);
    EXPECT_EQ(waves(), expected[hit - 1]) << "after hit " << hit;
    // The target is 4, so this is true for hits 4 and 5. The fifth pass checks that a hit after
    // the final one undoes nothing.
    const bool final = hit >= 4;
    EXPECT_EQ(FirstDone(), final) << "after hit " << hit;
    EXPECT_EQ(Active("Boom"), final);
    EXPECT_EQ(Active("Health"), !final);
    EXPECT_EQ(Active("Car3"), !final) << "the five cars go at the final hit";
  }
  EXPECT_EQ(Tasks(), 0) << "Level11 counts its task through the rules";
  EXPECT_FALSE(Active("Key")) << "Level11's key comes from the marked enemies";
}

TEST_F(TruckHits, TwoTargetsShareTheLevelsCount) {
  // Truck2 has no fields of its own. Its single hit still moves the shared static count from 1 to
  // 2, which is why the next hit on the first truck is number 3 and meets that truck's target.
  LoadTarget(3, json::object(), json::array({Obj("Truck2", {5, 0, 20}, {Comp("CountForTruckHit")})}));
  Hit(1);
  C<CountForTruckHit>("Truck2").OnCollisionEnter(Contact(Get("Prop2"), {5, 1, 19}));
  Hit(3);
  EXPECT_EQ(CountForTruckHit::NoOfHits, 3);
  EXPECT_TRUE(FirstDone()) << "the third hit of the level is the final one, whichever target took it";
}

class Level9Truck : public TruckHits {
 protected:
  Level9Truck() : TruckHits("Level9") {}
};

TEST_F(Level9Truck, TheThirdWaveAndTheFinalHitComeTogether) {
  LoadTarget(5);
  // Four hits stop one short of the target of 5, to show that the fourth brings no wave here,
  // unlike in Level11.
  for (int hit = 1; hit <= 4; ++hit) Hit(hit);
  EXPECT_EQ(waves(), 0b0011) << "waves at 1 and 3";
  Hit(5);
  EXPECT_EQ(waves(), 0b0111);
  EXPECT_TRUE(FirstDone());
  EXPECT_EQ(Tasks(), 1);
  EXPECT_TRUE(Active("Boom"));
  EXPECT_FALSE(C<eng::Animator>("Truck").enabled()) << "the truck stops moving";
  EXPECT_FALSE(target().TempBoolForLevel9);
  EXPECT_FALSE(Active("Key")) << "Level9's key is the rules' silent reveal";
  // The two waits add up to 1.6 s and so bracket the 1.5 s delay: still there after 1.4 s, gone
  // 0.2 s later.
  w.Seconds(1.4);
  EXPECT_TRUE(Active("Truck"));
  w.Seconds(0.2);
  EXPECT_FALSE(Active("Truck")) << "gone 1.5 s after the final hit";
}

// Runs the same tests once per scene name. Where the levels differ, the test body branches on
// GetParam().
class HelicopterLevel : public TruckHits, public ::testing::WithParamInterface<const char*> {
 protected:
  HelicopterLevel() : TruckHits(GetParam()) {}
};

bool MeshShown(eng::GameObject& go) { return go.GetComponent<eng::MeshRenderer>()->enabled(); }

TEST_P(HelicopterLevel, TheFinalHitHidesTheHelicopterAndShowsTheKey) {
  // With a target of 2 the first hit is an ordinary one, so the helicopter can be seen intact
  // before the second hit ends it.
  LoadTarget(2);
  Hit(1);
  EXPECT_EQ(waves(), 0b0001);
  EXPECT_TRUE(MeshShown(Get("Heli")));
  Hit(2);
  const std::string scene = GetParam();
  EXPECT_TRUE(FirstDone());
  EXPECT_TRUE(Active("Boom2"));
  EXPECT_FALSE(Active("Health"));
  EXPECT_TRUE(Active("Key"));
  EXPECT_TRUE(Active("Heli")) << "the body stays, only its mesh goes";
  EXPECT_FALSE(MeshShown(Get("Heli")));
  // In Level15 the meshes of all three helicopter parts are hidden and Heli1 stays active. In the
  // other two levels Heli1 is switched off as a whole and Heli2 keeps its mesh.
  if (scene == "Level15") {
    EXPECT_TRUE(Active("Heli1"));
    EXPECT_FALSE(MeshShown(Get("Heli1")));
    EXPECT_FALSE(MeshShown(Get("Heli2")));
  } else {
    EXPECT_FALSE(Active("Heli1"));
    EXPECT_TRUE(MeshShown(Get("Heli2")));
  }
  EXPECT_EQ(Active("Wave4"), scene == "Level20") << "only Level20 sends its fourth wave at the final hit";
}

TEST_P(HelicopterLevel, WithoutAKeyTheRestOfTheFinalHitStillRuns) {
  // The null replaces the default "#Key". With a target of 1 the first hit is already the final
  // one, so the missing key is met straight away.
  LoadTarget(1, {{"KeyObject", nullptr}});
  Hit(1);
  EXPECT_FALSE(Active("Key"));
  EXPECT_TRUE(FirstDone());
  EXPECT_TRUE(Active("Boom2"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, HelicopterLevel, ::testing::Values("Level15", "Level19", "Level20"));

class TruckKeyLevel : public TruckHits, public ::testing::WithParamInterface<const char*> {
 protected:
  TruckKeyLevel() : TruckHits(GetParam()) {}
};

TEST_P(TruckKeyLevel, TheFinalHitBlowsUpOnTheTruckAndRevealsTheKeyOnce) {
  LoadTarget(1);
  // A target of 1 makes this the final hit, and the point differs from the default so that the
  // blast's position can be traced back to it.
  Hit(1, {1, 2, 19});
  EXPECT_TRUE(Active("Key"));
  EXPECT_FALSE(target().TempBoolForkey1);
  EXPECT_EQ(waves(), 0) << "no waves by count in " << GetParam();
  const bool level10 = std::string(GetParam()) == "Level10";
  // The scene's own effects are named Boom and Boom2, so an object called "Explosion" can only
  // have been created by the hit.
  eng::GameObject* blast = w.world().Find("Explosion");
  ASSERT_NE(blast, nullptr) << "the blast is seen";
  EXPECT_NE(blast->GetComponent<ExplosionBlast>(), nullptr) << "and throws what is near";
  EXPECT_NEAR(glm::distance(blast->transform().position(), glm::vec3(1, 2, 19)), 0.f, 1e-5f);
  EXPECT_EQ(Active("Truck"), level10);
  // On "Level10" the blast rides with the truck; on "Level12" the truck goes, the blast stays.
  EXPECT_EQ(blast->transform().parent(), level10 ? &Get("Truck").transform() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TruckKeyLevel, ::testing::Values("Level10", "Level12"));

}  // namespace
