// The shipped translation table against the shipped screens: every label of every screen scene
// and of the HUD prefab that shows fixed text carries a text observer whose key the table has in
// all four languages, with the English text the scene shows; the texts the code sets have their
// rows too.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "levels/AllPopUps.h"
#include "services/Localization/Table.h"
#include "support/ReadText.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Points at the real assets folder, found relative to the fixtures path that the build defines,
// and not at a throwaway folder as in the other localisation tests.
const fs::path kAssets = fs::path(SKY_FIXTURES) / ".." / ".." / "assets";

// Labels the code writes: a count or price, the loading dots, the drop-down's language names.
const std::set<std::string> kCodeSet = {"PlayerAvaiText", "LoadingText", "LanguageCaption", "LanguageOptionLabel"};
// Any one of these component types on the same object counts as the label's observer.
const std::set<std::string> kTextObservers = {"UITextObserver", "TextObserver", "UITextObserver3D"};

// Parses the file on the first call and keeps the result for the whole run, so references into the
// table stay valid across tests.
const Localization::Table& ShippedTable() {
  static const Localization::Table table =
      Localization::Table::Parse(skytest::ReadText(kAssets / "resources" / "MultiLanguageData.txt"));
  return table;
}

std::vector<fs::path> ScreenFiles() {
  // The level scenes show their texts through the HUD prefab.
  const std::regex level("(IntroLevel|Level[0-9]+|AssistantLevel[0-9]+|BossLevel)\\.json");
  std::vector<fs::path> files = {kAssets / "prefabs" / "hud" / "LevelHud.json"};
  for (const auto& e : fs::recursive_directory_iterator(kAssets / "scenes")) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() == ".json" && name != "build.json" && !std::regex_match(name, level))
      files.push_back(e.path());
  }
  // Directory iteration has no fixed order, and sorting makes failures appear in the same order on
  // every machine.
  std::sort(files.begin(), files.end());
  return files;
}

// Problems are gathered and not reported on the spot, so one walk lists all of a file's faulty
// labels with the object path of each.
struct Finding {
  std::string where;
  std::string problem;
};

// Walks an object and its children depth first, adding findings to out and counting in labels the
// texts it actually checked. An object without a name is listed under its prefab's name, or "?" if
// it has neither.
void CheckObject(const json& o, const std::string& path, std::vector<Finding>& out, int& labels) {
  const std::string name = o.value("name", o.value("prefab", "?"));
  const std::string here = path + "/" + name;
  const json components = o.value("components", json::array());
  for (const json& c : components) {
    if (c.value("type", "") != "Text") continue;
    const std::string text = c.value("fields", json::object()).value("text", "");
    // A text without a Latin letter, such as "42", needs no translation, and the labels named in
    // kCodeSet get theirs from code. Neither kind is counted.
    if (!std::regex_search(text, std::regex("[A-Za-z]")) || kCodeSet.count(name)) continue;
    ++labels;
    // Points into the local components copy, which lives until the call returns. If an object had
    // several observers, the last one would be checked.
    const json* observer = nullptr;
    for (const json& d : components)
      if (kTextObservers.count(d.value("type", ""))) observer = &d;
    if (!observer) {
      out.push_back({here, "shows \"" + text + "\" without an observer"});
      continue;
    }
    const std::string key = (*observer).value("fields", json::object()).value("key", "");
    const auto& languages = ShippedTable().languages;
    for (size_t j = 0; j < languages.size(); ++j)
      if (languages[j].ValueOfKey(key).empty())
        out.push_back({here, "key \"" + key + "\" has no " + languages[j].name});
    // The text must match exactly, punctuation included. A key with an empty English entry is
    // reported twice, once as missing and once here, because the scene's text holds at least one
    // letter.
    if (!languages.empty() && languages[0].ValueOfKey(key) != text)
      out.push_back({here, "English of \"" + key + "\" is \"" + languages[0].ValueOfKey(key) +
                               "\", the scene shows \"" + text + "\""});
  }
  for (const json& child : o.value("children", json::array())) CheckObject(child, here, out, labels);
}

// Other tests rely on this column order, taking index 0 as English and index 1 as Spanish.
TEST(LocalizedScenes, TheShippedTableHasTheFourLanguages) {
  std::vector<std::string> names;
  for (const auto& l : ShippedTable().languages) names.push_back(l.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ENGLISH", "SPANISH", "FRENCH", "GERMAN"}));
}

TEST(LocalizedScenes, EveryFixedLabelOfEveryScreenHasAnObserverWithAFullRow) {
  int labels = 0;
  for (const fs::path& file : ScreenFiles()) {
    SCOPED_TRACE(file.lexically_relative(kAssets).string());
    const json doc = json::parse(skytest::ReadText(file));
    std::vector<Finding> findings;
    int inFile = 0;
    // A scene file keeps its objects in a list, while a prefab file is itself one object and is
    // wrapped in a list so that both take the same path.
    for (const json& o : doc.contains("objects") ? doc["objects"] : json::array({doc}))
      CheckObject(o, "", findings, inFile);
    labels += inFile;
    for (const Finding& f : findings) ADD_FAILURE() << f.where << ": " << f.problem;
  }
  // Without this the test would pass if the walk found nothing, for instance after a change in the
  // scene format.
  EXPECT_GT(labels, 200) << "the walk found the labels";
}

TEST(LocalizedScenes, TextsTheCodeSetsHaveTheirRowsWithTheCodesEnglish) {
  struct Case {
    const char* key;
    const char* english;
  };
  // The key is often the English text itself, but LoadingDots is a separate name whose English is
  // "Loading.", so key and text are checked apart.
  const std::vector<Case> cases = {
      {"Available", "Available"},
      {"LoadingDots", "Loading."},
      {"No Ads please try later...", "No Ads please try later..."},
      {"Internet Not Available", "Internet Not Available"},
      {"Please Update The Game To Latest Version!!!", "Please Update The Game To Latest Version!!!"},
      {"Update", "Update"},
      {"Cancel", "Cancel"},
  };
  const auto& languages = ShippedTable().languages;
  ASSERT_FALSE(languages.empty());
  for (const Case& c : cases) {
    EXPECT_EQ(languages[0].ValueOfKey(c.key), c.english) << c.key;
    for (const auto& l : languages) EXPECT_FALSE(l.ValueOfKey(c.key).empty()) << c.key << " in " << l.name;
  }
}

TEST(LocalizedScenes, DialogueLinesAreTypedInTheChosenLanguageEvenForBubblesShownLater) {
  eng::EngineOptions o;
  o.assetsDir = kAssets;
  // Runs on the shipped assets with preferences held in memory, so the test neither reads nor
  // changes a player's stored settings.
  eng::Engine e(o, RegisterGameTypes, eng::PrefStore::InMemory());
  e.scenes().LoadBuildList();
  InstallGameSystems(e);
  // Set before the scene loads, so the language is already chosen when the bubbles prepare their
  // lines.
  e.prefs().SetInt("LanguageIndex", 1);
  e.prefs().SetInt("IsIntroDone", 1);
  ASSERT_TRUE(e.scenes().LoadNow("AllPopUpScene")) << e.scenes().lastError();
  e.Frame(1.f / 60.f);
  const AllPopUps* popUps = e.world().FindObjectOfType<AllPopUps>();
  ASSERT_NE(popUps, nullptr);
  const auto& spanish = ShippedTable().languages.at(1);
  EXPECT_EQ(popUps->FirstAsstMsg1, spanish.ValueOfKey("FirstAssistantLine1")) << "the bubble shown first";
  EXPECT_EQ(popUps->BigManMsg1, spanish.ValueOfKey("BigManLine1")) << "a bubble still hidden at set-up";
  EXPECT_EQ(popUps->FirstAsstMsg2, spanish.ValueOfKey("FirstAssistantLine2"));
}

}  // namespace
