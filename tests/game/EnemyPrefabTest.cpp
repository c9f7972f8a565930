// The shipped enemy prefabs: both kinds wired to their own agent and six limb volumes, the effect
// points, looks a player tells apart (each with its face and costume on the right parts), feet volumes
// clear of the street, and the templates by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "HeroTestSupport.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyController1.h"
#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using herotest::Obj;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Loads the shipped enemy prefabs one after another onto a small street and inspects the live
// objects: wiring, limb volumes, colours, models and costume. The fixture first copies the real
// asset folders into the test world, so the tests judge the data the game ships and not a
// hand-written imitation. `Load` then replaces the scene and lets the prefab stand for 30 frames
// before anything is measured. The tests but the last loop over this list, and a look added here
// also needs an entry in `kWorn`, because `kWorn.at` throws for an unknown name.
const char* kLooks[] = {"StreetThug", "RedShirtThug", "Assistant", "Boss", "HoodedThug"};

class EnemyPrefabs : public ::testing::Test {
 protected:
  // `RegisterGameTypes` is handed to the world so that the component names inside the prefabs can
  // be turned into the game's classes.
  EnemyPrefabs() : w(RegisterGameTypes) {
    const fs::path repo = SKY_DEFAULT_ASSETS;
    // The animators are copied along with the prefabs because the enemies refer to them, and the
    // effects because the last test spawns them by name.
    for (const char* dir : {"prefabs/enemies", "prefabs/effects", "animators"}) {
      fs::create_directories(w.assets().path() / dir);
      fs::copy(repo / dir, w.assets().path() / dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    eng::InstallPlatformSystems(w.engine());
  }
  // The returned reference lasts until the next `Load`, which replaces the scene, so the loops
  // fetch the enemy anew for each look.
  eng::GameObject& Load(const std::string& prefab) {
    w.WriteScene("Main", json::array({Obj("Ground", {0, -0.5, 0}, {herotest::Comp("BoxCollider", {{"size", {20, 1, 20}}})},
                                          {{"layer", "Ground"}}),
                                      {{"prefab", prefab}, {"id", "e"}, {"name", "Enemy"}}}));
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // reference, so a failed load is reported with EXPECT and the look's name.
    EXPECT_TRUE(w.Load("Main")) << prefab;
    w.Frames(30);
    return *w.world().Find("Enemy");
  }
  skytest::TestWorld w;
};

TEST_F(EnemyPrefabs, EachEnemyIsWiredToItsOwnAgentAnimatorAndSixLimbVolumes) {
  // The order is that of `ColliderObj1` to `ColliderObj6`: entry i here is compared with field i +
  // 1, so right and left swapped in a prefab show up as a wrong name.
  const std::pair<const char*, const char*> limbs[] = {{"RightHandVolume", "Hand"}, {"LeftHandVolume", "Hand"},
                                                       {"RightLegVolume", "Leg"},   {"LeftLegVolume", "Leg"},
                                                       {"RightShinVolume", "Leg"},  {"LeftShinVolume", "Leg"}};
  for (const char* look : kLooks) {
    eng::GameObject& e = Load(look);
    EXPECT_EQ(eng::Layers::LayerToName(e.layer()), "Enemy") << look;
    ASSERT_NE(e.GetComponent<eng::Rigidbody>(), nullptr) << look;
    EXPECT_TRUE(e.GetComponent<eng::Rigidbody>()->isKinematic) << look;
    // `MeleeEnemy` is the type both kinds share, so agent and animator can be checked before the
    // test asks which kind it has.
    auto* melee = e.GetComponent<MeleeEnemy>();
    ASSERT_NE(melee, nullptr) << look;
    // Comparing pointers, and not just testing for null, catches a reference that leads to some
    // other object's agent.
    EXPECT_EQ(melee->navmesh.get(), e.GetComponent<eng::NavMeshAgent>()) << look;
    EXPECT_EQ(melee->m_Animator.get(), e.GetComponent<eng::Animator>()) << look;
    for (const char* point : {"RightHandEffect", "LeftHandEffect", "RightLegEffect"})
      EXPECT_NE(e.transform().Find(point), nullptr) << look << " " << point;
    auto* thug = e.GetComponent<EnemyController>();
    if (!thug) continue;  // the second kind has no limb fields
    const eng::Ref<eng::GameObject> wired[] = {thug->ColliderObj1, thug->ColliderObj2, thug->ColliderObj3,
                                               thug->ColliderObj4, thug->ColliderObj5, thug->ColliderObj6};
    for (int i = 0; i < 6; ++i) {
      // This has to stop the test, because the lines below go through the reference.
      ASSERT_TRUE(wired[i]) << look << " limb " << i + 1;
      EXPECT_EQ(wired[i]->name(), limbs[i].first) << look;
      EXPECT_EQ(wired[i]->tag(), limbs[i].second) << look;
      EXPECT_EQ(eng::Layers::LayerToName(wired[i]->layer()), "Enemy") << look;
      const auto* box = wired[i]->GetComponent<eng::BoxCollider>();
      ASSERT_NE(box, nullptr) << look;
      // The limbs report hits through trigger calls; a solid box on a hand would push the bodies
      // it touches.
      EXPECT_TRUE(box->isTrigger) << look;
      EXPECT_EQ(wired[i]->transform().root(), &e.transform()) << "limbs hang under the root the hero tests";
    }
  }
}

// A foot volume touching the street would report that contact every physics step.
TEST_F(EnemyPrefabs, FootVolumesStayClearOfTheStreetWhileStanding) {
  for (const char* look : kLooks) {
    eng::GameObject& e = Load(look);
    for (const char* foot : {"RightLegVolume", "LeftLegVolume"}) {
      const eng::GameObject* v = nullptr;
      // The volumes are searched by name among the children, since the second enemy kind has no
      // fields that point to them.
      for (auto* box : e.GetComponentsInChildren<eng::BoxCollider>())
        if (box->gameObject().name() == foot) v = &box->gameObject();
      ASSERT_NE(v, nullptr) << look << " " << foot;
      const auto* box = v->GetComponent<eng::BoxCollider>();
      // The world height of the box's centre less half its scaled height. With a centre at 0.15, a
      // size of 0.2 and a scale of 1 the bottom lies at 0.05, clear of the street, whose top is at
      // y = 0.
      const float bottom = v->transform().TransformPoint(box->center).y - 0.5f * box->size.y * v->transform().lossyScale().y;
      EXPECT_GT(bottom, 0.f) << look << " " << foot;
    }
  }
}

// The suit colour tells the four thug looks apart.
TEST_F(EnemyPrefabs, TheLooksDifferAtAGlance) {
  // Colours are kept as vectors of floats because a set needs an ordering, which glm's vector
  // types do not offer. Alpha is left out, so two looks that differ in transparency alone would
  // count as the same.
  std::set<std::vector<float>> chests;
  for (const char* look : kLooks) {
    eng::GameObject& e = Load(look);
    for (auto* r : e.GetComponentsInChildren<eng::MeshRenderer>())
      if (r->gameObject().name() == "ChestMesh") chests.insert({r->color.r, r->color.g, r->color.b});
  }
  // Two looks with the same chest colour would collapse into one entry and leave four for five
  // looks.
  EXPECT_EQ(chests.size(), std::size(kLooks));
}

// What each look wears over its body: part name -> the object it rides on.
const std::map<std::string, std::map<std::string, std::string>> kWorn = {
    {"StreetThug",
     {{"Face", "HeadMesh"}, {"Beanie", "HeadMesh"}, {"Stubble", "HeadMesh"}, {"Shirt", "ChestMesh"},
      {"Lapels", "ChestMesh"}, {"Collar", "ChestMesh"}}},
    {"RedShirtThug",
     {{"Face", "HeadMesh"}, {"Hair", "HeadMesh"}, {"Shades", "HeadMesh"}, {"Goatee", "HeadMesh"},
      {"Collar", "ChestMesh"}, {"Buttons", "ChestMesh"}}},
    {"Assistant",
     {{"Face", "HeadMesh"}, {"Hair", "HeadMesh"}, {"Shades", "HeadMesh"}, {"Shirt", "ChestMesh"},
      {"Collar", "ChestMesh"}, {"Tie", "ChestMesh"}, {"Lapels", "ChestMesh"}}},
    {"Boss",
     {{"Face", "HeadMesh"}, {"Shirt", "ChestMesh"}, {"Lapels", "ChestMesh"}, {"Collar", "ChestMesh"},
      {"Chain", "ChestMesh"}, {"CoatTails", "Hips"}}},
    {"HoodedThug", {{"Face", "HeadMesh"}, {"Hood", "HeadMesh"}, {"Pocket", "ChestMesh"}, {"Drawstrings", "ChestMesh"}}},
};

// A part drawn on a bone: "<Bone>Mesh" right under the bone.
bool IsBodyPart(const eng::GameObject& go) {
  // "HeadMesh" directly under "Head" is a body part; "CoatTails" under "Hips" is not, nor would
  // "HeadMesh" be under any other parent. The suffix is tested first, so cutting four characters
  // off the name cannot run below zero.
  const std::string& name = go.name();
  const eng::Transform* parent = go.transform().parent();
  return name.ends_with("Mesh") && parent && parent->gameObject().name() == name.substr(0, name.size() - 4);
}

// The body is the heroes': their head, torso, fists and boots, and the "Limb" elsewhere; over it each
// look wears exactly its face and costume parts, generated models without colliders.
TEST_F(EnemyPrefabs, EveryLookWearsItsFaceAndCostumeOnTheRightParts) {
  // The parts with a model of their own; a body part missing from this map is expected to use
  // "Limb".
  const std::map<std::string, std::string> shaped = {{"HeadMesh", "Head"},      {"ChestMesh", "Torso"},
                                                     {"LeftHandMesh", "Fist"},  {"RightHandMesh", "Fist"},
                                                     {"LeftFootMesh", "Boot"},  {"RightFootMesh", "Boot"}};
  for (const char* look : kLooks) {
    SCOPED_TRACE(look);
    eng::GameObject& e = Load(look);
    std::map<std::string, std::string> worn;
    int bodyParts = 0;
    for (auto* f : e.GetComponentsInChildren<eng::MeshFilter>()) {
      eng::GameObject& go = f->gameObject();
      ASSERT_TRUE(f->sharedMesh()) << go.name();
      const std::string model = f->sharedMesh()->name();
      EXPECT_TRUE(go.GetComponents<eng::Collider>().empty()) << go.name() << " must not touch physics";
      if (IsBodyPart(go)) {
        ++bodyParts;
        EXPECT_EQ(model, shaped.contains(go.name()) ? shaped.at(go.name()) : "Limb") << go.name();
        // Body parts are counted and skipped, so `worn` ends up holding the costume alone and can
        // be compared with `kWorn` as a whole.
        continue;
      }
      // The parent's name is stored with the part, so a beanie hanging from the chest fails just
      // like a missing one.
      worn[go.name()] = go.transform().parent()->gameObject().name();
      EXPECT_FALSE(model == "Cube" || model == "Sphere" || model == "Capsule") << go.name() << " is " << model;
      if (go.name() == "Face") {
        EXPECT_TRUE(model.starts_with("Face")) << model;
        // The renderer colour tints the model, and white leaves the face's colours as they are.
        EXPECT_EQ(go.GetComponent<eng::MeshRenderer>()->color, glm::vec4(1.f)) << "a face keeps its own colours";
      }
    }
    EXPECT_EQ(bodyParts, 17) << "one part on every bone";
    // Equality of the whole maps catches a missing part, an extra one and one on the wrong parent
    // in a single check.
    EXPECT_EQ(worn, kWorn.at(look));
  }
}

TEST_F(EnemyPrefabs, TheEffectsAndTemplatesSpawnByName) {
  for (const char* name : {"HitEffect1Flash", "Smoke", "Bullet", "RadarMarker"})
    EXPECT_TRUE(w.engine().resources().HasPrefab(name)) << name;
  // Any look would do here: the load provides a running scene to instantiate into.
  Load("StreetThug");
  eng::GameObject* marker = w.engine().scenes().Instantiate(w.engine().resources().LoadPrefab("RadarMarker"));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(eng::Layers::LayerToName(marker->layer()), "EnemyIcon");
  eng::GameObject* flash = w.engine().scenes().Instantiate(w.engine().resources().LoadPrefab("HitEffect1Flash"));
  ASSERT_NE(flash, nullptr);
  // The flash is looked for after 10 frames and again after 20, with the end of its quarter of a
  // second falling in between.
  w.Frames(10);
  EXPECT_NE(w.world().Find("HitEffect1Flash"), nullptr);
  w.Frames(10);
  EXPECT_EQ(w.world().Find("HitEffect1Flash"), nullptr) << "a flash is gone after a quarter of a second";
}

}  // namespace
