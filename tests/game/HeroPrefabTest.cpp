// The shipped hero, effect and traffic prefabs load and come alive as the game expects; every hero
// character is dressed in visible limb parts that ride on its bones.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "HeroTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/PrefStore.h"
#include "hero/ActivatingProps.h"
#include "hero/MoveChar.h"
#include "hero/PlayerController.h"

using herotest::Obj;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Gives each test its own copy of the shipped assets inside the test world's asset folder. A scene
// can then name a shipped prefab while the test writes its own scene files beside it.
class ShippedPrefabs : public ::testing::Test {
 protected:
  ShippedPrefabs() : w(RegisterGameTypes) {
    const fs::path repo = SKY_DEFAULT_ASSETS;
    for (const char* dir : {"prefabs/rig", "prefabs/hero", "prefabs/effects", "prefabs/traffic", "animators"})
      if (fs::exists(repo / dir)) {
        // The full path is created first because a recursive copy makes only the last folder of
        // its target, so "prefabs/rig" would fail without "prefabs".
        fs::create_directories(w.assets().path() / dir);
        fs::copy(repo / dir, w.assets().path() / dir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      }
    eng::InstallAnim(w.engine());
    eng::InstallPhysics(w.engine());
  }
  skytest::TestWorld w;
};

// Loads the hero prefab with character `n` selected and returns the live "Player".
eng::GameObject* LoadHero(skytest::TestWorld& w, int n) {
  // The choice has to be stored before the scene loads, since the characters are set up from it
  // while the scene comes alive.
  w.engine().prefs().SetInt("SelectedChar", n);
  w.WriteScene("Main", json::array({{{"prefab", "Heroes"}, {"id", "heroes"}, {"name", "Heroes"}}}));
  // A failed load comes back as null, so callers assert on the result before using it.
  if (!w.Load("Main")) return nullptr;
  w.Frames(2);
  return w.world().Find("Player");
}

// Checks everything drawing needs: the object and its parents active, a renderer that is switched
// on, and a filter that holds a mesh. The null tests come before the dereferences, so an object
// lacking either component simply counts as not visible.
bool Visible(const eng::GameObject& go) {
  const auto* renderer = go.GetComponent<eng::MeshRenderer>();
  const auto* filter = go.GetComponent<eng::MeshFilter>();
  return go.activeInHierarchy() && renderer && renderer->enabled() && filter && filter->sharedMesh();
}

// Searches depth first, testing a node before its children, so the first match in file order wins.
// The result points into `obj` and is valid only while that document lives.
const json* FindPart(const json& obj, const std::string& name) {
  if (obj.value("name", "") == name) return &obj;
  if (obj.contains("children"))
    for (const json& child : obj["children"])
      if (const json* hit = FindPart(child, name)) return hit;
  return nullptr;
}

// The colour of the shop model's chest part.
glm::vec4 ShopSuitColour(int n) {
  std::ifstream in(std::string(SKY_DEFAULT_ASSETS) + "/prefabs/characters/ShopCharacter" + std::to_string(n) + ".json");
  // Kept in a named variable because `part` below points into it.
  const json model = json::parse(in);
  if (const json* part = FindPart(model, "ChestMesh"))
    for (const json& c : (*part)["components"])
      if (c["type"] == "MeshRenderer") {
        const json& rgba = c["fields"]["color"];
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
      }
  // Reached when there is no chest part or it has no renderer. Negative channels cannot equal a
  // normal colour, so the comparison fails instead of passing by accident.
  return glm::vec4(-1.f);
}

// Each of these 17 bones must carry a visible child called after it plus "Mesh", such as
// "HeadMesh" under "Head".
const char* const kBones[] = {"Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
                              "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
                              "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};

// The parameter is the character number, which LoadHero stores as "SelectedChar".
class EachCharacter : public ShippedPrefabs, public ::testing::WithParamInterface<int> {};

// Sorts every visible renderer under the hero into limb parts or things worn on a limb part, and
// reports whatever fits neither group. The named bones and dressings are then looked up in the two
// maps.
TEST_P(EachCharacter, WearsVisibleColliderFreeLimbsInItsShopColours) {
  eng::GameObject* player = LoadHero(w, GetParam());
  ASSERT_NE(player, nullptr);
  // A limb is recognised by its name and its parent together: "HeadMesh" loses its last four
  // letters and must hang on "Head". The length test rules out a bare "Mesh", which would leave an
  // empty bone name.
  auto isLimb = [](const eng::GameObject& go) {
    const std::string& name = go.name();
    return name.size() > 4 && name.ends_with("Mesh") && go.transform().parent() &&
           go.transform().parent()->gameObject().name() == name.substr(0, name.size() - 4);
  };
  std::map<std::string, eng::GameObject*> parts;
  std::map<std::string, std::string> dressing;  // face, hair, emblem, cape: name -> the part it rides on
  for (eng::MeshRenderer* r : player->GetComponentsInChildren<eng::MeshRenderer>()) {
    eng::GameObject& go = r->gameObject();
    if (!Visible(go)) continue;
    const eng::Transform* parent = go.transform().parent();
    if (isLimb(go)) {
      // Keyed by the bone, not the part, so the checks below can ask for "Chest" directly.
      parts[parent->gameObject().name()] = &go;
    } else if (parent && isLimb(parent->gameObject())) {
      dressing[go.name()] = parent->gameObject().name();
      EXPECT_TRUE(go.GetComponents<eng::Collider>().empty()) << go.name() << " must not touch physics";
    } else {
      ADD_FAILURE() << go.name() << " is drawn but is no limb part nor worn on one (the old body capsule?)";
    }
  }
  for (const char* bone : kBones) {
    SCOPED_TRACE(bone);
    // This must stop the test, because operator[] on a missing bone would insert a null pointer
    // and the next line would follow it.
    ASSERT_TRUE(parts.contains(bone)) << "nothing drawn on the bone";
    EXPECT_TRUE(parts[bone]->GetComponents<eng::Collider>().empty()) << "limb parts must not touch physics";
  }
  // A missing dressing yields an empty string here, so it shows up as an ordinary mismatch.
  EXPECT_EQ(dressing["Face"], "HeadMesh");
  EXPECT_EQ(dressing["Hair"], "HeadMesh");
  EXPECT_EQ(dressing["Emblem"], "ChestMesh");
  for (const char* shaped : {"Head", "Chest", "RightHand", "LeftFoot"})
    EXPECT_NE(parts[shaped]->GetComponent<eng::MeshFilter>()->sharedMesh()->name(), "Capsule")
        << shaped << " has its own model";
  EXPECT_EQ(parts["Chest"]->GetComponent<eng::MeshRenderer>()->color, ShopSuitColour(GetParam()))
      << "the street hero wears the shop model's suit";
}

// The upper bound of Range is excluded, so this runs characters 1 to 9.
INSTANTIATE_TEST_SUITE_P(Heroes, EachCharacter, ::testing::Range(1, 10));

// Every item the shop sells, equipped on every character: exactly that item shows, a visible model on
// its bone of the live hero, and nothing else is worn.
struct ItemKind {
  const char* list;  // the ActivatingProps list
  // For character 3 and hats the full key is "Player3SelectedHatNo", and its value is the item
  // number, with 0 for nothing equipped.
  const char* key;   // the equipped-item key after "PlayerN"
  const char* stem;  // the item object's name before its number
  const char* bone;  // its path under the character
};

constexpr const char* kHead = "Hips/Spine/Chest/Neck/Head";
const ItemKind kKinds[] = {
    {"Weapons", "SelectedWeaponNo", "Weapon", "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand"},
    {"Hats", "SelectedHatNo", "Hat", kHead},
    {"SunGlasses", "SelectedGlassesNo", "SunGlass", kHead},
    {"Masks", "SelectedMaskNo", "Mask", kHead}};
constexpr int kItemsPerKind = 4;  // as many as the shop sells of each kind

// Returns a reference into `props`, so the component must outlive its use. Any name other than the
// first three gives the masks, which suits the four names in kKinds.
const std::vector<eng::Ref<eng::GameObject>>& ItemList(const ActivatingProps& props, const std::string& list) {
  if (list == "Weapons") return props.Weapons;
  if (list == "Hats") return props.Hats;
  if (list == "SunGlasses") return props.SunGlasses;
  return props.Masks;
}

// Walks all four lists, so an item of another kind left on is caught too. `kind` must be an
// element of kKinds itself, as it is recognised by address and a copy would match nothing. `item`
// counts from 1.
void ExpectWearsOnly(eng::GameObject& player, const ItemKind& kind, int item) {
  const auto* props = player.GetComponent<ActivatingProps>();
  ASSERT_NE(props, nullptr);
  for (const ItemKind& other : kKinds) {
    const auto& list = ItemList(*props, other.list);
    // A list of the wrong length ends the check here, before the indexing below could run past its
    // end.
    ASSERT_EQ(list.size(), static_cast<size_t>(kItemsPerKind)) << other.list;
    for (int k = 1; k <= kItemsPerKind; ++k) {
      ASSERT_TRUE(list[k - 1]) << other.list << " " << k;
      EXPECT_EQ(list[k - 1]->activeSelf(), &other == &kind && k == item) << other.list << " " << k;
    }
  }
  // Item numbers start at 1 and the list at 0, so hat 2 is element 1 and must be named "Hat2".
  const eng::GameObject& worn = *ItemList(*props, kind.list)[item - 1];
  EXPECT_EQ(worn.name(), kind.stem + std::to_string(item));
  EXPECT_TRUE(Visible(worn)) << "a model on the live hero";
  // Comparing parents demands a direct child of the bone, not just something further down the same
  // limb.
  EXPECT_EQ(worn.transform().parent(), player.transform().Find(kind.bone));
}

// The set-up is run again per item on the loaded hero, with every item back off as the prefab has it.
TEST_P(EachCharacter, WearsEachShopItemAloneOnItsBone) {
  const std::string n = std::to_string(GetParam());
  eng::GameObject* player = LoadHero(w, GetParam());
  ASSERT_NE(player, nullptr);
  auto* props = player->GetComponent<ActivatingProps>();
  ASSERT_NE(props, nullptr);
  for (const ItemKind& kind : kKinds)
    for (int item = 1; item <= kItemsPerKind; ++item) {
      SCOPED_TRACE(std::string(kind.list) + " " + std::to_string(item));
      for (const ItemKind& other : kKinds) {
        // Only the kind under test gets a number and the other three get 0, so equipment from an
        // earlier pass cannot linger in the preferences.
        w.engine().prefs().SetInt("Player" + n + other.key, &other == &kind ? item : 0);
        for (const auto& worn : ItemList(*props, other.list))
          if (worn) worn->SetActive(false);
      }
      // Calling the set-up directly makes it read the new preferences without reloading the scene
      // for each of the 16 items.
      props->Start();
      ExpectWearsOnly(*player, kind, item);
    }
}

TEST_F(ShippedPrefabs, TheHandPartFollowsTheHandBoneThroughAPunch) {
  eng::GameObject* player = LoadHero(w, 1);
  ASSERT_NE(player, nullptr);
  eng::Transform* hand = player->transform().Find("Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand");
  ASSERT_NE(hand, nullptr);
  eng::Transform* part = hand->Find("RightHandMesh");
  ASSERT_NE(part, nullptr);
  // Taken before the punch, so the last check can tell whether the part kept its place relative to
  // the hand.
  const glm::vec3 offset = part->localPosition();
  const eng::Transform& body = player->transform();
  // Measured in the hero's own space, so any movement of the whole body during the punch does not
  // count as reach.
  const glm::vec3 rest = body.InverseTransformPoint(part->position());
  auto* animator = player->GetComponent<eng::Animator>();
  animator->Play("Punch1", 0);
  // Steps to the middle of the punch, where the arm should be extended. The limit of 120 frames
  // keeps a stuck animator from hanging the test.
  for (int frame = 0; frame < 120 && animator->GetCurrentAnimatorStateInfo(0).IsName("Punch1") &&
                      animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 0.5f;
       ++frame)
    w.Frames(1);
  // If the punch was already over, the pose measured next would belong to another state.
  ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Punch1"));
  const glm::vec3 struck = body.InverseTransformPoint(part->position());
  EXPECT_GT(struck.z - rest.z, 0.35f) << "the fist reaches forward";
  EXPECT_NEAR(glm::length(part->position() - hand->TransformPoint(offset)), 0.f, 1e-4f);
}

TEST_F(ShippedPrefabs, TheSelectedCharacterAloneIsLiveAsPlayerWithItsSensorsAndVolumes) {
  w.engine().prefs().SetInt("SelectedChar", 3);
  // An equipped hat lets the last check prove that exactly one is switched on.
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
  // All four references have to resolve first, as the legs are dereferenced straight after.
  ASSERT_TRUE(hero.RightLeg && hero.LeftLeg && hero.LiftObjRef && hero.LiftObjPos);
  EXPECT_FALSE(hero.RightLeg->GetComponent<eng::BoxCollider>()->enabled()) << "legs only strike during a kick";
  hero.KickFunction();
  // No frame runs in between, so KickFunction itself has to switch the leg's collider on.
  EXPECT_TRUE(hero.RightLeg->GetComponent<eng::BoxCollider>()->enabled());
  int hands = 0;
  // Inactive objects with the tag are left out, so only the hands of the live character add up to
  // two.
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
    // Checked before loading, so a missing file is reported by name.
    ASSERT_TRUE(w.engine().resources().HasPrefab(name)) << name;
    EXPECT_NO_THROW(w.engine().resources().LoadPrefab(name)) << name;
  }
}

// The markers are referenced by id, which Obj makes the same as the name. One second covers only
// the start of the run to "#front": at about 6 units a second the marker at z = 30 is some 5
// seconds away.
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
  // Both markers lie at height 0, so this shows the car keeps its own height instead of sinking
  // towards its target.
  EXPECT_NEAR(w.world().Find("Car")->transform().position().y, 0.1f, 1e-3f);
}

}  // namespace
