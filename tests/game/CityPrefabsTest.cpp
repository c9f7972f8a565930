// The city's shared prefabs and the traffic: every shipped prefab loads without a word in the log and
// draws generated models; wheels of a driving car roll forward; rotors spin about their axes; the
// figures keep their bones and items; and the committed prefabs are what their generators write.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "HeroTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "engine/render/MeshFilter.h"
#include "support/LogCapture.h"

using herotest::Comp;
using herotest::Obj;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = SKY_DEFAULT_ASSETS;

class CityPrefabs : public ::testing::Test {
 protected:
  CityPrefabs() : w(RegisterGameTypes) {
    fs::copy(kAssets / "prefabs", w.assets().path() / "prefabs", fs::copy_options::recursive);
    fs::copy(kAssets / "animators", w.assets().path() / "animators", fs::copy_options::recursive);
    eng::InstallAnim(w.engine());
    eng::InstallPhysics(w.engine());
    eng::InstallRender(w.engine());
  }
  eng::GameObject& Load(json objects) {
    w.WriteScene("Main", objects);
    EXPECT_TRUE(w.Load("Main"));
    return *w.world().Find(objects[0]["name"].get<std::string>());
  }
  skytest::TestWorld w;
};

std::vector<std::string> PrefabNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(kAssets / "prefabs"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(CityPrefabs, EveryShippedPrefabLoadsQuietlyAndDrawsWhatItNames) {
  w.engine().prefs().SetInt("SelectedChar", 1);
  for (const auto& name : PrefabNames()) {
    SCOPED_TRACE(name);
    skytest::LogCapture log;
    json camera = Obj("Main Camera", {0, 2, -6}, json::array({Comp("Camera")}));
    camera["tag"] = "MainCamera";
    eng::GameObject& root = Load(json::array({{{"prefab", name}, {"name", name}}, camera}));
    w.Frames(2);
    EXPECT_TRUE(log.Lines("warning").empty() && log.Lines("error").empty()) << log.All();
    for (eng::MeshFilter* f : root.GetComponentsInChildren<eng::MeshFilter>(true))
      EXPECT_TRUE(f->mesh) << f->gameObject().name() << " draws nothing";
  }
}

// 20 frames at 60 fps: the car drives 2 m; each wheel turns 17 degrees a frame about its axle, top
// forwards, and stays where it was on the car.
TEST_F(CityPrefabs, TheWheelsOfADrivingPatrolCarRollForward) {
  eng::GameObject& car = Load(json::array(
      {{{"prefab", "PatrolCar"}, {"name", "Car"}, {"transform", {{"position", {0, 0.1, 0}}}},
        {"components", {{{"type", "MoveChar"}, {"fields", {{"MoveToPos", "#front"}, {"MoveToBackPos", "#back"}}}}}}},
       Obj("front", {0, 0, 40}), Obj("back", {0, 0, -3})}));
  const char* wheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  std::vector<glm::vec3> seats, tops;
  for (const char* name : wheels) {
    eng::Transform* wheel = car.transform().Find(name);
    ASSERT_NE(wheel, nullptr) << name;
    seats.push_back(wheel->localPosition());
    tops.push_back(wheel->up());
  }
  const float z0 = car.transform().position().z;
  w.Frames(20);
  EXPECT_NEAR(car.transform().position().z - z0, 2.f, 0.2f) << "the car drives";
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(wheels[i]);
    const eng::Transform& wheel = *car.transform().Find(wheels[i]);
    EXPECT_EQ(wheel.localPosition(), seats[i]);
    const glm::vec3 top = wheel.up();
    const float turned = glm::degrees(std::acos(glm::clamp(glm::dot(top, tops[i]), -1.f, 1.f)));
    EXPECT_NEAR(turned, 360 - 20 * 17, 0.5f) << "340 degrees, 20 short of a whole turn";
    EXPECT_NEAR(glm::dot(wheel.right(), car.transform().right()), 1.f, 1e-4f) << "about the axle";
    EXPECT_LT(glm::dot(glm::cross(tops[i], top), car.transform().right()), 0.f)
        << "short of a whole turn, the top sits back of where it began: it rolled forwards";
  }
}

// Rotate turns 720 and 1440 degrees a second about the rotor's own X axis: the main rotor's points up,
// so its blades sweep the horizontal plane; the tail rotor's points sideways.
TEST_F(CityPrefabs, TheHelicoptersRotorsSpinAboutTheirAxes) {
  eng::GameObject& heli = Load(json::array({{{"prefab", "Helicopter"}, {"name", "Heli"}}}));
  eng::Transform* main = heli.transform().Find("MainRotor");
  eng::Transform* tail = heli.transform().Find("TailRotor");
  ASSERT_TRUE(main && tail);
  EXPECT_NEAR(glm::dot(main->right(), glm::vec3(0, 1, 0)), 1.f, 1e-4f) << "main rotor axis up";
  const glm::vec3 blade0 = main->up(), tailBlade0 = tail->up();
  w.Frames(10);  // 1/6 s
  const glm::vec3 blade = main->up();
  EXPECT_NEAR(blade.y, 0.f, 1e-4f) << "blades stay level";
  EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(blade, blade0), -1.f, 1.f))), 120.f, 0.5f);
  EXPECT_NEAR(glm::dot(tail->right(), heli.transform().right()), 1.f, 1e-4f);
  EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(tail->up(), tailBlade0), -1.f, 1.f))), 120.f, 0.5f)
      << "240 degrees on: 120 from the start the other way round";
}

const char* const kBones[] = {"Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
                              "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
                              "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};

const eng::Transform* FindDeep(const eng::Transform& t, const std::string& name) {
  if (t.gameObject().name() == name) return &t;
  for (const eng::Transform* child : t.children())
    if (const eng::Transform* hit = FindDeep(*child, name)) return hit;
  return nullptr;
}

// The shop and selection figures keep the rig the animator binds and the hand volumes' bones; the shop
// ones carry every item, each drawn by its own model on its bone.
TEST_F(CityPrefabs, EveryFigureKeepsItsBonesAndTheShopOnesTheirItems) {
  for (int n = 1; n <= 9; ++n)
    for (const std::string stem : {"ShopCharacter", "Character"}) {
      const std::string name = stem + std::to_string(n);
      SCOPED_TRACE(name);
      eng::GameObject& root = Load(json::array({{{"prefab", name}, {"name", name}}}));
      ASSERT_NE(root.GetComponent<eng::Animator>(), nullptr);
      for (const char* bone : kBones) {
        const eng::Transform* found = FindDeep(root.transform(), bone);
        ASSERT_NE(found, nullptr) << bone;
        EXPECT_NE(found->Find(std::string(bone) + "Mesh"), nullptr) << bone;
      }
      if (stem != "ShopCharacter") continue;
      const std::string head = "Hips/Spine/Chest/Neck/Head/", hand = "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/";
      for (const std::string item : {"Hat", "SunGlass", "Mask", "Weapon"})
        for (int k = 1; k <= 4; ++k) {
          const std::string itemName = item + std::to_string(k);
          eng::Transform* t = root.transform().Find((item == "Weapon" ? hand : head) + itemName);
          ASSERT_NE(t, nullptr) << itemName;
          EXPECT_FALSE(t->gameObject().activeSelf()) << itemName << " starts off";
          EXPECT_EQ(t->gameObject().GetComponent<eng::MeshFilter>()->mesh->name(), itemName);
        }
    }
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The generators, run on a copy of the shipped prefabs, leave every file as committed.
TEST(PrefabGenerators, RegenerateTheCommittedPrefabsByteForByte) {
  if (std::system("python3 -c pass") != 0) GTEST_SKIP() << "python3 is not installed";
  const skytest::TempDir copy;
  fs::copy(kAssets / "prefabs", copy.path() / "prefabs", fs::copy_options::recursive);
  const fs::path tools = kAssets.parent_path() / "tools";
  for (const char* script : {"modelgen/make_prefabs.py", "modelgen/dress_characters.py", "enemygen/make_enemies.py"}) {
    const std::string cmd = "python3 " + (tools / script).string() + " " + copy.path().string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kAssets / "prefabs")) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), kAssets);
    EXPECT_EQ(Slurp(copy.path() / rel), Slurp(e.path())) << rel;
    ++files;
  }
  EXPECT_GT(files, 40);
}

}  // namespace
