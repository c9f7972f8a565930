// The shipped screen scenes: each loads with all its wiring resolved in both screen sets, the
// dialogue texts are long enough to show their continue buttons, and the shop's models are the
// street heroes wearing its items.

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <regex>
#include <sstream>

#include "GameTypes.h"
#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/AllPopUps.h"
#include "screens/CharSetUpScript.h"
#include "screens/LevelSelectionNew.h"
#include "state/BuildSettings.h"
#include "support/ReadText.h"
#include "support/TestWorld.h"

namespace {

// Loads the game's real scenes through a complete engine and checks what they contain. GameEngine
// makes a new engine on each call, for the chosen screen set and with preferences held in memory,
// so one test's settings do not reach another. The tests look through the world's objects for the
// behaviour they need and read its fields. The ShopModels fixture does this once for the shop and
// wakes its nine models; its tests then search the models' bones and compare them with the hero
// prefab and the shop's lists.
std::unique_ptr<eng::Engine> GameEngine(const std::string& screens) {
  eng::EngineOptions o;
  o.assetsDir = std::filesystem::path(SKY_FIXTURES) / ".." / ".." / "assets";
  o.screenSet = screens;
  auto e = std::make_unique<eng::Engine>(o, RegisterGameTypes, eng::PrefStore::InMemory());
  // The build list and the game systems are set up before the engine is handed out, so callers can
  // load a scene by name straight away.
  e->scenes().LoadBuildList();
  InstallGameSystems(*e);
  return e;
}

TEST(ScreensSceneFiles, EveryScreenLoadsAndRunsInBothSets) {
  const std::vector<std::string> scenes = {"story",         "AllPopUpScene",     "CharSel",
                                           "CharSetUp",     "LevelSelectionNew", "LevelSelection",
                                           "LevelComplete", "LevelFail"};
  for (const std::string set : {"classic", "services"}) {
    for (const std::string& name : scenes) {
      // A new engine for each scene keeps objects and preferences of the previous one from hiding
      // a missing piece.
      auto e = GameEngine(set);
      ASSERT_TRUE(e->scenes().LoadNow(name)) << set << "/" << name;
      // A few frames are run so that faults in the behaviours' per-frame code show up as well as
      // faults in loading.
      for (int i = 0; i < 5; ++i) e->Frame(1.f / 60.f);
      EXPECT_NE(e->world().Find("SoundController"), nullptr) << name;
    }
  }
}

TEST(ScreensSceneFiles, EachSetHostsItsOwnBehaviour) {
  // Each row holds a scene, the behaviour it hosts in the classic set and the one it hosts in the
  // services set.
  const std::vector<std::tuple<std::string, std::string, std::string>> hosts = {
      {"CharSel", "CharSelection", "NEwCharSel"},
      {"LevelSelection", "LevelSelection", "NewLevelSelection"},
      {"LevelComplete", "LevelCompleteScript", "LevelcompleteNew"},
      {"LevelFail", "LevelFailScript", "LevelFailNew"}};
  for (const auto& [scene, classic, services] : hosts) {
    for (const auto& [set, type] :
         {std::pair{std::string("classic"), classic}, std::pair{std::string("services"), services}}) {
      auto e = GameEngine(set);
      ASSERT_TRUE(e->scenes().LoadNow(scene));
      bool found = false;
      for (const auto& o : e->world().objects())
        if (o->GetComponent(type)) found = true;
      EXPECT_TRUE(found) << set << " " << scene << " hosts " << type;
    }
  }
}

// The 25-slot screen's two slot sprites are pictures the build made, loaded without a warning, and
// the chosen slot, drawn white-tinted, shows a picture of its own among the open slots.
TEST(ScreensSceneFiles, TheLevelSelectionSlotSpritesHavePictures) {
  std::ostringstream log;
  const auto previous = spdlog::default_logger();
  spdlog::set_default_logger(
      std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
  auto e = GameEngine("classic");
  // Set before loading so the screen finds it: with 3 levels unlocked, slot 3 is the chosen one
  // and slots 1 and 2 are open.
  e->prefs().SetInt("UnLockedLevels", 3);
  // The result is stored rather than asserted at once. A failed assertion returns from the test,
  // and the default logger would then keep writing to a stream that no longer exists.
  const bool loaded = e->scenes().LoadNow("LevelSelectionNew");
  spdlog::set_default_logger(previous);
  ASSERT_TRUE(loaded);
  // Any log line containing the word "sprite" during the load fails the test, and the whole log is
  // printed with the failure.
  EXPECT_EQ(log.str().find("sprite"), std::string::npos) << log.str();
  // The slots are checked after a frame has run, so the screen has had the chance to assign their
  // pictures.
  e->Frame(1.f / 60.f);
  LevelSelectionNew* screen = nullptr;
  for (const auto& o : e->world().objects())
    if (auto* c = o->GetComponent<LevelSelectionNew>()) screen = c;
  ASSERT_NE(screen, nullptr);
  for (const auto& sprite : {screen->PresentLevelSprite, screen->UnlockedSprite}) {
    ASSERT_TRUE(sprite && sprite->texture()) << (sprite ? sprite->name() : "unset");
    EXPECT_GT(sprite->texture()->width(), 0) << sprite->name();
  }
  // Two sprites may share one atlas texture, so they also count as different when their rectangles
  // on it differ.
  EXPECT_TRUE(screen->PresentLevelSprite->texture() != screen->UnlockedSprite->texture() ||
              screen->PresentLevelSprite->uvRect != screen->UnlockedSprite->uvRect)
      << "two different pictures (two places on the kit's atlas)";
  for (int slot = 1; slot <= 3; ++slot) {
    // Slots are numbered from 1 and the list from 0.
    const auto* image = screen->AllLevels[slot - 1]->GetComponent<eng::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, glm::vec4(1.f)) << "the picture shows its own colours";
    EXPECT_EQ(image->sprite, slot == 3 ? screen->PresentLevelSprite : screen->UnlockedSprite) << slot;
  }
}

TEST(ScreensSceneFiles, EveryDialogueTextReachesItsThreshold) {
  auto e = GameEngine("classic");
  ASSERT_TRUE(e->scenes().LoadNow("AllPopUpScene"));
  for (int i = 0; i < AllPopUps::kBubbles; ++i) {
    eng::GameObject* label = nullptr;
    for (const auto& o : e->world().objects())
      if (o->name() == AllPopUps::LabelFieldOf(i)) label = o.get();
    ASSERT_NE(label, nullptr) << AllPopUps::LabelFieldOf(i);
    ASSERT_NE(label->GetComponent<eng::Text>(), nullptr);
    // The length is counted in bytes, so a character outside ASCII counts more than once. The cast
    // makes both sides signed.
    EXPECT_GE(static_cast<int>(label->GetComponent<eng::Text>()->text().size()), AllPopUps::ThresholdOf(i))
        << AllPopUps::LabelFieldOf(i);
  }
}

// Every character model of the shop plays the model controller, so the shop's "WeaponValue" poses it.
TEST(ScreensSceneFiles, ShopModelsPlayTheWeaponController) {
  auto e = GameEngine("classic");
  ASSERT_TRUE(e->scenes().LoadNow("CharSetUp"));
  CharSetUpScript* shop = nullptr;
  for (const auto& o : e->world().objects())
    if (auto* c = o->GetComponent<CharSetUpScript>()) shop = c;
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->Players.size(), 9u);
  for (size_t i = 0; i < shop->Players.size(); ++i) {
    ASSERT_TRUE(shop->Players[i]) << i;
    shop->Players[i]->SetActive(true);  // the controller is read when the model wakes
    auto* animator = shop->Players[i]->GetComponentInChildren<eng::Animator>(true);
    ASSERT_NE(animator, nullptr) << i;
    EXPECT_TRUE(animator->HasParameter("WeaponValue")) << "character " << i + 1;
  }
}

// Searches depth first and returns the first match, or null when there is none. The starting
// transform itself is not compared, so a search from a bone finds what hangs below it.
eng::Transform* Descendant(eng::Transform& t, const std::string& name) {
  for (eng::Transform* child : t.children()) {
    if (child->gameObject().name() == name) return child;
    if (eng::Transform* hit = Descendant(*child, name)) return hit;
  }
  return nullptr;
}

// The first drawn part right under a bone: active, rendered and with a mesh.
eng::MeshRenderer* PartOn(eng::Transform& bone) {
  for (eng::Transform* child : bone.children()) {
    auto* renderer = child->gameObject().GetComponent<eng::MeshRenderer>();
    auto* filter = child->gameObject().GetComponent<eng::MeshFilter>();
    // Shop items hang on the same bones but are switched off until bought. The active check passes
    // over them, so what is found is the figure's own part.
    if (child->gameObject().activeInHierarchy() && renderer && renderer->enabled() && filter && filter->sharedMesh())
      return renderer;
  }
  return nullptr;
}

// Unlike Descendant, this compares the starting object too. The result points into the JSON passed
// in, so that document has to outlive it. An object without a name is treated as having an empty
// one.
const nlohmann::json* FindNamed(const nlohmann::json& obj, const std::string& name) {
  if (obj.value("name", "") == name) return &obj;
  if (obj.contains("children"))
    for (const auto& child : obj["children"])
      if (const nlohmann::json* hit = FindNamed(child, name)) return hit;
  return nullptr;
}

// The chest colour of street character n, as the hero prefab paints it.
glm::vec4 HeroChestColour(int n) {
  // Kept in a local variable because the part found below points into it. Characters count from 1
  // and the prefab's children from 0; a number past the last child throws.
  const auto heroes = nlohmann::json::parse(skytest::ReadText(std::filesystem::path(SKY_FIXTURES) / ".." / ".." /
                                                              "assets" / "prefabs" / "hero" / "Heroes.json"));
  if (const nlohmann::json* part = FindNamed(heroes["children"].at(n - 1), "ChestMesh"))
    for (const auto& c : (*part)["components"])
      if (c["type"] == "MeshRenderer") {
        const auto& rgba = c["fields"]["color"];
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
      }
  // Returned when the chest or its renderer is not found. Negative components keep a missing part
  // from matching a painted chest by accident.
  return glm::vec4(-1.f);
}

class ShopModels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(e->scenes().LoadNow("CharSetUp"));
    for (const auto& o : e->world().objects())
      if (auto* c = o->GetComponent<CharSetUpScript>()) shop = c;
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->Players.size(), 9u);
    for (auto& model : shop->Players) {
      ASSERT_TRUE(model);
      // The models have to be awake before the tests look at them: PartOn accepts only parts
      // active in the hierarchy, and the animator reads its controller on waking.
      model->SetActive(true);
    }
  }
  // Takes the character number from 1 to 9, as the tests and field names use it.
  eng::Transform& Model(int n) { return shop->Players[n - 1]->transform(); }
  std::unique_ptr<eng::Engine> e = GameEngine("classic");
  // Not owned: it points into the world of the engine above and is valid as long as that engine
  // is.
  CharSetUpScript* shop = nullptr;
};

// Each shop model is the street hero of the same number: a drawn head and hands, and its chest colour.
TEST_F(ShopModels, AreTheStreetHeroesFigures) {
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE("character " + std::to_string(n));
    for (const char* bone : {"Head", "LeftHand", "RightHand", "Chest"}) {
      eng::Transform* t = Descendant(Model(n), bone);
      ASSERT_NE(t, nullptr) << bone;
      EXPECT_NE(PartOn(*t), nullptr) << "nothing drawn on " << bone;
    }
    // Using the result of Descendant directly is possible here because the loop above has already
    // asserted that the chest exists.
    eng::MeshRenderer* chest = PartOn(*Descendant(Model(n), "Chest"));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->color, HeroChestColour(n));
  }
}

// Every item the shop's per-character lists name is worn by that character's model: weapons in the right
// hand, everything else on the head, all off until bought.
TEST_F(ShopModels, WearTheShopsItemsOnTheirBones) {
  // The whole field name has to match. "Player3Weapons" gives character 3 and the suffix
  // "Weapons", while "Players" has no digit and is skipped.
  const std::regex list("Player([1-9])(\\w+)");
  int lists = 0;
  for (const eng::FieldInfo& field : shop->typeInfo()->fields) {
    std::smatch m;
    if (!std::regex_match(field.name, m, list)) continue;
    ++lists;
    const int n = std::stoi(m[1]);
    // Any suffix other than "Weapons" is taken to be worn on the head, so a new kind of list for
    // another bone needs a case here.
    const std::string bone = m[2] == "Weapons" ? "RightHand" : "Head";
    // The field is read through the type information as JSON, which lets one loop handle lists it
    // finds by name.
    const nlohmann::json names = field.write(*shop);
    ASSERT_EQ(names.size(), 4u) << field.name;
    for (const auto& name : names) {
      SCOPED_TRACE(field.name + " " + name.dump());
      ASSERT_TRUE(name.is_string());
      eng::Transform* item = Descendant(Model(n), name.get<std::string>());
      ASSERT_NE(item, nullptr) << "not on model " << n;
      ASSERT_NE(item->parent(), nullptr);
      EXPECT_EQ(item->parent()->gameObject().name(), bone);
      EXPECT_FALSE(item->gameObject().activeSelf());
    }
  }
  // Nine characters with four lists each. Without this count the test would pass even if no field
  // name matched the pattern.
  EXPECT_EQ(lists, 36);
}

// "WeaponValue" 1 lifts the hand that holds the weapon, which then stands up out of the fist.
TEST_F(ShopModels, WeaponValueRaisesTheWeaponHand) {
  // One frame runs first so that the hands are measured in the resting pose.
  e->Frame(1.f / 60.f);
  std::vector<float> restHand;
  for (int n = 1; n <= 9; ++n) {
    eng::Transform* hand = Descendant(Model(n), "RightHand");
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(Descendant(*hand, "Weapon1"), nullptr);
    // Measured in the model's own space, so where the model stands in the shop and how it is
    // turned do not affect the height.
    restHand.push_back(Model(n).InverseTransformPoint(hand->position()).y);
    shop->Players[n - 1]->GetComponent<eng::Animator>()->SetInteger("WeaponValue", 1);
  }
  // 45 frames give the pose three quarters of a second to settle before the second measurement.
  for (int i = 0; i < 45; ++i) e->Frame(1.f / 60.f);
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE("character " + std::to_string(n));
    eng::Transform* hand = Descendant(Model(n), "RightHand");
    const float handY = Model(n).InverseTransformPoint(hand->position()).y;
    const float weaponY = Model(n).InverseTransformPoint(Descendant(*hand, "Weapon1")->position()).y;
    // The change is taken against the same model's resting height, stored at n - 1, so figures of
    // different builds can share one threshold.
    EXPECT_GT(handY - restHand[n - 1], 0.25f) << "both arm bones lift the hand";
    EXPECT_GT(weaponY - handY, 0.15f) << "the weapon points up";
  }
}

// The three screens that open the publisher's store page take it from the one build setting.
TEST(ScreensSceneFiles, TheBuildNamesTheStorePagesAndShareTexts) {
  auto e = GameEngine("classic");
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the text begins with this prefix.
  for (const char* name : {"StoreSearchPage", "FeaturedGamePage", "ShareText"})
    EXPECT_EQ(BuildSettings::Get(*e, name).rfind("https://play.google.com/store/", 0), 0u) << name;
  EXPECT_EQ(BuildSettings::Get(*e, "ShareSubject"), "Skyline Hero");
  // An unknown setting reads as empty text, so callers have to expect that.
  EXPECT_EQ(BuildSettings::Get(*e, "NoSuchSetting"), "");
}

// Each level hides its loading cover once the level has loaded.
TEST(ScreensSceneFiles, LevelsHideTheirLoadingCoverOnceLoaded) {
  for (const std::string name : {"IntroLevel", "Level1", "Level20", "AssistantLevel4", "BossLevel"}) {
    auto e = GameEngine("classic");
    ASSERT_TRUE(e->scenes().LoadNow(name)) << name;
    eng::GameObject* cover = nullptr;
    for (const auto& o : e->world().objects())
      if (o->name() == "LoadingCover") cover = o.get();
    ASSERT_NE(cover, nullptr) << name;
    // No frame has been run since the load, so the cover must already be off when LoadNow returns.
    EXPECT_FALSE(cover->activeSelf()) << name;
  }
}

}  // namespace
