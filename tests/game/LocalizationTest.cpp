// Localised texts: reading the translation table, choosing the language (stored choice, then the
// locale environment), pushing texts to the observers of this and later scenes, the drop-down
// selector, the picture observers and the texts the code sets.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/Services.h"
#include "sdk/native/StandInNative.h"
#include "services/DeviceServices.h"
#include "services/Localization/LanguageHandler.h"
#include "services/Localization/SystemLanguage.h"
#include "services/Localization/Table.h"
#include "services/Localization/TextReader.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

using Env = std::map<std::string, std::string>;

// Sets the three locale variables for one test and puts the old values back.
class LocaleEnvironment {
 public:
  // Clears all three variables before setting the given ones, so a test sees nothing of the
  // machine's own locale. Names outside kNames are not saved and would stay set after the test.
  explicit LocaleEnvironment(const Env& values) {
    for (const char* name : kNames) {
      if (const char* old = std::getenv(name)) saved_[name] = old;
      ::unsetenv(name);
    }
    for (const auto& [name, value] : values) ::setenv(name.c_str(), value.c_str(), 1);
  }
  ~LocaleEnvironment() {
    // A variable with no saved entry was unset before the test, so it is left unset here and not
    // set to an empty string.
    for (const char* name : kNames) {
      ::unsetenv(name);
      if (auto it = saved_.find(name); it != saved_.end()) ::setenv(name, it->second.c_str(), 1);
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::string> saved_;
};

// Tab-separated, with the key in the first column. The language index used throughout these tests
// counts the columns after it: 0 English, 1 Spanish, 2 French, 3 German. Play appears twice on
// purpose, to show which row counts.
constexpr const char* kTable =
    "Key\tEnglish\tSpanish\tFrench\tGerman\n"
    "Play\tPLAY\tJUGAR\tJOUER\tSPIELEN\n"
    "Back\tBACK\tVOLVER\tRETOUR\tZURÜCK\n"
    "Play\tAGAIN\tOTRA\tENCORE\tNOCHMAL\n"
    "Line\tHello hero\tHola héroe\tSalut héros\tHallo Held\n";

// Scene JSON for one text object. With an empty key it gets no UITextObserver, which makes a label
// that language changes do not touch.
json Label(const std::string& name, const std::string& text, const std::string& key, bool active = true) {
  json components = json::array({{{"type", "RectTransform"}}, {{"type", "Text"}, {"fields", {{"text", text}}}}});
  if (!key.empty()) components.push_back({{"type", "UITextObserver"}, {"fields", {{"key", key}}}});
  return {{"name", name}, {"layer", "UI"}, {"active", active}, {"components", components}};
}

// Wraps the given objects in a canvas, the parent that these tests use for their UI objects.
json Canvas(json children) {
  return {{"name", "Canvas"},
          {"layer", "UI"},
          {"components", json::array({{{"type", "Canvas"}}, {{"type", "RectTransform"}}})},
          {"children", std::move(children)}};
}

// A game engine over a throwaway assets folder that holds the table (when given) and the scenes.
class LanguageWorld {
 public:
  // Passing nullopt leaves the table file out altogether, which differs from a table without rows.
  // The file is written before the game systems are installed, so it is already in place whenever
  // they read it.
  explicit LanguageWorld(std::optional<std::string> table = kTable) : w_(RegisterGameTypes, {"First", "Second"}) {
    if (table) w_.assets().Write("resources/MultiLanguageData.txt", *table);
    InstallGameSystems(w_.engine());
  }
  void Scene(const std::string& name, json objects) { w_.WriteScene(name, std::move(objects)); }
  // The extra frame lets the loaded objects finish their set-up before a test reads them. A failed
  // ASSERT here returns from this helper only, and the calling test carries on.
  void Load(const std::string& name) {
    ASSERT_TRUE(w_.Load(name)) << w_.engine().scenes().lastError();
    w_.Frames(1);
  }
  std::string TextOf(const std::string& name) { return w_.C<eng::Text>(name).text(); }
  LanguageHandler& handler() {
    EXPECT_TRUE(LanguageHandler::Instance) << "no language handler";
    return *LanguageHandler::Instance;
  }
  eng::PrefStore& prefs() { return w_.engine().prefs(); }
  skytest::TestWorld& world() { return w_; }

 private:
  skytest::TestWorld w_;
};

// --- the table ---

TEST(TranslationTable, ReadsLanguagesKeysAndTheFirstRowOfAKey) {
  const auto table = Localization::Table::Parse(kTable);
  ASSERT_EQ(table.languages.size(), 4u);
  std::vector<std::string> names;
  for (const auto& l : table.languages) names.push_back(l.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ENGLISH", "SPANISH", "FRENCH", "GERMAN"}));
  struct Case {
    // Index into the parsed languages, so the key column is not counted. {0, "Play"} expects PLAY
    // and not AGAIN because the first of two rows with the same key wins. "play" gives the same
    // empty text as a key that is missing.
    size_t language;
    const char* key;
    const char* value;
  };
  const std::vector<Case> cases = {
      {0, "Play", "PLAY"},        {1, "Play", "JUGAR"}, {3, "Play", "SPIELEN"}, {3, "Back", "ZURÜCK"},
      {2, "Line", "Salut héros"}, {0, "Missing", ""},   {2, "play", ""},  // keys are exact
  };
  for (const Case& c : cases)
    EXPECT_EQ(table.languages[c.language].ValueOfKey(c.key), c.value) << c.key << " in " << c.language;
}

TEST(TranslationTable, LineEndsEmptyLinesShortRowsAndHeaderNames) {
  struct Case {
    const char* what;
    const char* text;
    size_t languages;
    const char* key;
    // May be left empty, in which case the case checks just the number of languages, as the one
    // without any text does.
    std::vector<std::string> values;  // per language
  };
  // The first row wins per language, not per key. After "Yes\tYes" German still has no entry, so
  // the later "Yes\tNo\tJa" supplies Ja while English keeps Yes. A column that is present but
  // empty counts as an empty text.
  const std::vector<Case> cases = {
      {"carriage returns are dropped", "K\tEnglish\tGerman\r\nYes\tYes\tJa\r\n", 2, "Yes", {"Yes", "Ja"}},
      {"empty lines are skipped", "\n\nK\tEnglish\n\n\nYes\tYes\n\n", 1, "Yes", {"Yes"}},
      {"a short row leaves the later languages without the key",
       "K\tEnglish\tGerman\nYes\tYes\n",
       2,
       "Yes",
       {"Yes", ""}},
      {"a later full row fills what a short row left",
       "K\tEnglish\tGerman\nYes\tYes\nYes\tNo\tJa\n",
       2,
       "Yes",
       {"Yes", "Ja"}},
      {"an empty column is an empty text", "K\tEnglish\tGerman\nYes\t\tJa\n", 2, "Yes", {"", "Ja"}},
      {"header only", "K\tEnglish\tGerman\n", 2, "Yes", {"", ""}},
      {"no text at all", "", 0, "Yes", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto table = Localization::Table::Parse(c.text);
    // Stops the test on a wrong count, which keeps the indexing below within range.
    ASSERT_EQ(table.languages.size(), c.languages);
    for (size_t j = 0; j < c.values.size(); ++j) EXPECT_EQ(table.languages[j].ValueOfKey(c.key), c.values[j]);
  }
  // Spaces around a header name and the line's carriage return must both go, since languages are
  // looked up by name.
  const auto spaced = Localization::Table::Parse("K\t english \tSpanish\r\n");
  ASSERT_EQ(spaced.languages.size(), 2u);
  EXPECT_EQ(spaced.languages[0].name, "ENGLISH") << "names are trimmed and upper-cased";
  EXPECT_EQ(spaced.languages[1].name, "SPANISH") << "the line's carriage return is not part of the last name";
}

// --- the system language ---

TEST(SystemLanguage, LocaleVariablesInOrderAndTheirLanguage) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* language;
  };
  // LC_ALL comes before LC_MESSAGES, and that before LANG. An empty value counts as unset, so the
  // search goes on to LANG=fr_CA, but POSIX in LC_ALL ends it with English although LANG says
  // de_DE. Region, encoding, modifier and letter case make no difference. No variable at all means
  // English, while an unrecognised code gives "Unknown".
  const std::vector<Case> cases = {
      {{{"LANG", "es_ES.UTF-8"}}, "Spanish"},
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, "French"},
      {{{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, "German"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "fr_CA"}}, "French"},
      {{{"LANG", "de_AT@euro"}}, "German"},
      {{{"LANG", "EN_us"}}, "English"},
      {{{"LANG", "C"}}, "English"},
      {{{"LANG", "C.UTF-8"}}, "English"},
      {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, "English"},
      {{}, "English"},
      {{{"LANG", "ja_JP.UTF-8"}}, "Japanese"},
      {{{"LANG", "xx_XX"}}, "Unknown"},
  };
  for (const Case& c : cases) {
    // Stands in for getenv with the same contract: null for a missing name, an empty string for an
    // empty value. The cases thus run without touching the process environment, and the returned
    // pointers stay valid because they point into the case itself.
    const auto lookup = [&c](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    // Joins the variables into one string, so a failure names the environment it came from.
    std::string shown;
    for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
    EXPECT_EQ(SystemLanguage::FromEnvironment(lookup), c.language) << shown;
  }
}

TEST(SystemLanguage, ReadsTheProcessEnvironment) {
  // LC_ALL is cleared by the guard, whatever the machine has set, so LC_MESSAGES decides over
  // LANG.
  LocaleEnvironment env(Env{{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "fr_FR.UTF-8"}});
  EXPECT_EQ(SystemLanguage::FromEnvironment(), "German");
}

// --- choosing the language at start ---

TEST(LanguageChoice, StoredChoiceElseTheSystemLanguageElseTheFirstColumn) {
  struct Case {
    const char* what;
    // The choice written to the preferences before the scene loads, while storedAfter tells
    // whether the key exists once it has loaded.
    std::optional<int> stored;
    const char* lang;
    int index;
    bool storedAfter;
    const char* label;
  };
  // Japanese and the C locale both end at index 0, but only the second is stored: English was
  // matched there, whereas Japanese has no column and leaves the preference absent. A stored 9 is
  // kept as it is, and the label falls back to the first column.
  const std::vector<Case> cases = {
      {"system language with a column: chosen and stored", std::nullopt, "es_ES.UTF-8", 1, true, "JUGAR"},
      {"German desktop", std::nullopt, "de_DE.UTF-8", 3, true, "SPIELEN"},
      {"system language without a column: index 0", std::nullopt, "ja_JP.UTF-8", 0, false, "PLAY"},
      {"C locale: English", std::nullopt, "C", 0, true, "PLAY"},
      {"a stored choice wins over the desktop", 2, "de_DE.UTF-8", 2, true, "JOUER"},
      {"a stored index past the table's columns reads the first", 9, "de_DE.UTF-8", 9, true, "PLAY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the world, so the locale is in place while the engine starts and is put back
    // only after the engine is gone.
    LocaleEnvironment env(Env{{"LANG", c.lang}});
    LanguageWorld w;
    // Written after the systems are installed but before the scene loads, so the handler must read
    // the preference no earlier than that load.
    if (c.stored) w.prefs().SetInt("LanguageIndex", *c.stored);
    w.Scene("First", json::array({Canvas({Label("PlayLabel", "PLAY", "Play")})}));
    w.Load("First");
    EXPECT_EQ(w.handler().currentLanguageIndex(), c.index);
    EXPECT_EQ(w.prefs().HasKey("LanguageIndex"), c.storedAfter);
    EXPECT_EQ(w.TextOf("PlayLabel"), c.label);
  }
}

TEST(LanguageChoice, WithoutATableLabelsKeepTheirSceneTexts) {
  LocaleEnvironment env(Env{{"LANG", "de_DE.UTF-8"}});
  LanguageWorld w(std::nullopt);
  w.Scene("First", json::array({Canvas({Label("PlayLabel", "PLAY", "Play")})}));
  w.Load("First");
  // Without a table the observer leaves the label alone. This differs from a table that lacks the
  // key, where the label becomes empty.
  EXPECT_EQ(w.TextOf("PlayLabel"), "PLAY");
  EXPECT_EQ(w.handler().GetCurrentLanguageText("Play"), "");
}

// --- pushing texts ---

class LanguageChange : public ::testing::Test {
 protected:
  // The first scene has one label of each kind: a key in the table, a key the table lacks, no
  // observer, and an observer under an inactive parent. The en_GB locale makes English the
  // starting language.
  LanguageChange() : env(Env{{"LANG", "en_GB.UTF-8"}}) {
    w.Scene("First", json::array({Canvas({Label("PlayLabel", "PLAY", "Play"),
                                          Label("Unknown", "???", "Nope"),
                                          Label("Plain", "42", ""),
                                          {{"name", "Hidden"},
                                           {"layer", "UI"},
                                           {"active", false},
                                           {"components", json::array({{{"type", "RectTransform"}}})},
                                           {"children", json::array({Label("BackLabel", "BACK", "Back")})}}})}));
    w.Scene("Second", json::array({Canvas({Label("LineLabel", "Hello hero", "Line")})}));
    w.Load("First");
  }
  // Must stay ahead of w: members are built in this order and destroyed in reverse, so the locale
  // is set before the engine starts and restored after it has gone.
  LocaleEnvironment env;
  LanguageWorld w;
};

TEST_F(LanguageChange, EveryVisibleLabelChangesAtOnceAndAMissingKeyIsEmpty) {
  EXPECT_EQ(w.TextOf("PlayLabel"), "PLAY");
  EXPECT_EQ(w.TextOf("Unknown"), "") << "a key the table lacks shows the empty text";
  struct Case {
    const char* by;
    // Calls one of the two overloads, by name with a std::string or by index with an int.
    std::function<void(LanguageHandler&)> set;
    int index;
    const char* play;
  };
  // The cases share one handler and run in order, each starting from the language the last one
  // left. "Klingon" expects index 1 because the case before it chose Spanish. Reordering the rows
  // would change that expectation.
  const std::vector<Case> cases = {
      {"name", [](LanguageHandler& h) { h.SetLanguageIndex(std::string("German")); }, 3, "SPIELEN"},
      {"name in another case", [](LanguageHandler& h) { h.SetLanguageIndex(std::string(" spanish")); }, 1, "JUGAR"},
      {"unknown name keeps the language", [](LanguageHandler& h) { h.SetLanguageIndex(std::string("Klingon")); }, 1,
       "JUGAR"},
      {"index", [](LanguageHandler& h) { h.SetLanguageIndex(2); }, 2, "JOUER"},
  };
  for (const Case& c : cases) {
    c.set(w.handler());
    EXPECT_EQ(w.prefs().GetInt("LanguageIndex"), c.index) << c.by;
    EXPECT_EQ(w.TextOf("PlayLabel"), c.play) << c.by << ": without waiting for a frame";
    EXPECT_EQ(w.TextOf("Plain"), "42") << "a label without an observer is left alone";
  }
}

TEST_F(LanguageChange, AHiddenLabelTakesTheLanguageWhenItIsShown) {
  w.handler().SetLanguageIndex(3);
  EXPECT_EQ(w.TextOf("BackLabel"), "BACK") << "inactive observers are not in the list";
  w.world().Get("Hidden").SetActive(true);
  // Nothing was pushed to this label while it was hidden, and no frame runs after SetActive, so
  // the observer fetches its text during activation.
  EXPECT_EQ(w.TextOf("BackLabel"), "ZURÜCK");
  // Hides the label a second time to show that the text is fetched on each activation, not just on
  // the first: German was shown before, and Spanish has to replace it.
  w.world().Get("Hidden").SetActive(false);
  w.handler().SetLanguageIndex(1);
  w.world().Get("Hidden").SetActive(true);
  EXPECT_EQ(w.TextOf("BackLabel"), "VOLVER");
}

TEST_F(LanguageChange, LaterScenesShowTheNewLanguageAndTheHandlerStays) {
  // Kept to compare addresses later. An equal address, together with the count of one, shows that
  // the second scene neither replaced the handler nor added another.
  LanguageHandler* first = &w.handler();
  w.handler().SetLanguageIndex(std::string("French"));
  w.world().engine().scenes().LoadScene("Second");
  w.world().Frames(1);
  EXPECT_EQ(w.TextOf("LineLabel"), "Salut héros");
  EXPECT_EQ(&w.handler(), first) << "one handler for the whole run";
  EXPECT_EQ(w.world().world().FindObjectsOfType<LanguageHandler>().size(), 1u);
  // Another change after the scene switch shows that the new scene's label is registered with the
  // surviving handler and did not merely read its text once at set-up.
  w.handler().SetLanguageIndex(0);
  EXPECT_EQ(w.TextOf("LineLabel"), "Hello hero");
}

// --- the selector ---

json LanguageSelector() {
  // Builds four rows, each with an empty label whose id is row0 to row3, and collects the
  // references to them in the same order. Entry i of itemTexts must belong to option i, or the
  // open list would show names on the wrong rows.
  json rows = json::array();
  json items = json::array();
  for (int i = 0; i < 4; ++i) {
    json label = Label("Row" + std::to_string(i) + "Label", "", "");
    label["id"] = "row" + std::to_string(i);
    rows.push_back({{"name", "Row" + std::to_string(i)},
                    {"layer", "UI"},
                    {"components", json::array({{{"type", "RectTransform"}}})},
                    {"children", json::array({label})}});
    items.push_back("#row" + std::to_string(i));
  }
  json caption = Label("Caption", "", "");
  caption["id"] = "caption";
  // The picker's object holds both the drop-down and the SelectLanguageHandler, which refers back
  // to that same object by id. The options follow the order of the table's columns, so the picked
  // position can serve as the language index: position 1 is Spanish in both.
  return json::array({Canvas({{{"name", "List"},
                               {"id", "list"},
                               {"layer", "UI"},
                               {"components", json::array({{{"type", "RectTransform"}}})},
                               {"children", rows}},
                              {{"name", "Picker"},
                               {"id", "picker"},
                               {"layer", "UI"},
                               {"components", json::array({{{"type", "RectTransform"}},
                                                           {{"type", "Dropdown"},
                                                            {"fields",
                                                             {{"options", {"English", "Spanish", "French", "German"}},
                                                              {"captionText", "#caption"},
                                                              {"list", "#list"},
                                                              {"itemTexts", items}}}},
                                                           {{"type", "SelectLanguageHandler"},
                                                            {"fields", {{"dropDownListMultiLanguage", "#picker"}}}}})},
                               {"children", json::array({caption})}},
                              Label("PlayLabel", "PLAY", "Play")})});
}

TEST(SelectLanguage, OpensOnTheCurrentLanguageAndAPickSwitchesTheLabels) {
  LocaleEnvironment env(Env{{"LANG", "en_US.UTF-8"}});
  LanguageWorld w;
  // French is stored while the locale says English, so a picker that opened on the system language
  // or on its default 0 would fail here.
  w.prefs().SetInt("LanguageIndex", 2);
  w.Scene("First", LanguageSelector());
  w.Load("First");
  auto& picker = w.world().C<eng::Dropdown>("Picker");
  EXPECT_EQ(picker.value, 2);
  EXPECT_EQ(w.TextOf("Caption"), "French");
  EXPECT_FALSE(picker.isOpen());
  picker.Show();
  // The row labels start out empty, so this text has to come from the drop-down's options.
  EXPECT_EQ(w.TextOf("Row3Label"), "German");
  // One pick closes the list, stores the index, translates the label outside the picker and
  // updates the caption, all without a frame in between.
  picker.Select(1);
  EXPECT_FALSE(picker.isOpen());
  EXPECT_EQ(w.prefs().GetInt("LanguageIndex"), 1);
  EXPECT_EQ(w.TextOf("PlayLabel"), "JUGAR");
  EXPECT_EQ(w.TextOf("Caption"), "Spanish");
}

// --- pictures and code-set texts ---

TEST(PictureObservers, ShowThePictureOfTheCurrentLanguage) {
  LocaleEnvironment env(Env{{"LANG", "en_US.UTF-8"}});
  LanguageWorld w;
  w.prefs().SetInt("LanguageIndex", 0);
  // sourceSprites holds one sprite per language in column order, so index 3 selects Retry. The
  // four names merely need to be different pictures.
  json flag = {{"name", "Flag"},
               {"layer", "UI"},
               {"components",
                json::array({{{"type", "RectTransform"}},
                             {{"type", "Image"}, {"fields", {{"sprite", "Play"}}}},
                             {{"type", "ImageObserver"},
                              {"fields", {{"key", "Play"}, {"sourceSprites", {"Play", "Pause", "Home", "Retry"}}}}}})}};
  json shortList = flag;
  shortList["name"] = "ShortFlag";
  // Position 2 is the ImageObserver in the component list above, so reordering that list would
  // change the wrong component. With two sprites left, index 1 is the last one that has a picture.
  shortList["components"][2]["fields"]["sourceSprites"] = {"Play", "Pause"};
  w.Scene("First", json::array({Canvas({flag, shortList})}));
  w.Load("First");
  const auto sprite = [&w](const char* name) {
    const auto& s = w.world().C<eng::Image>(name).sprite;
    // An image without a sprite yields a readable marker, so a failing comparison prints it and no
    // null pointer is followed.
    return s ? s->name() : std::string("<none>");
  };
  EXPECT_EQ(sprite("Flag"), "Play");
  w.handler().SetLanguageIndex(3);
  EXPECT_EQ(sprite("Flag"), "Retry");
  EXPECT_EQ(sprite("ShortFlag"), "Play") << "a list without the language's picture keeps the one shown";
  w.handler().SetLanguageIndex(1);
  EXPECT_EQ(sprite("ShortFlag"), "Pause");
}

TEST(CodeTexts, TranslateFallsBackToTheEnglishTextAndShownTextFollowsTheObserver) {
  LocaleEnvironment env(Env{{"LANG", "de_DE.UTF-8"}});
  {
    // The inner block ends the engine's life before the last two checks, while the locale stays
    // set around both halves.
    LanguageWorld w;
    w.Scene("First", json::array({Canvas({Label("LineLabel", "Hello hero", "Line"), Label("Free", "free", "")})}));
    w.Load("First");
    EXPECT_EQ(LanguageHandler::Translate("Back", "BACK"), "ZURÜCK");
    EXPECT_EQ(LanguageHandler::Translate("No such key", "No such key"), "No such key");
    // Blanked so that the German result can come only from the observer's key and the table, not
    // from what the label currently shows.
    w.world().C<eng::Text>("LineLabel").setText("");
    EXPECT_EQ(LanguageHandler::ShownText(w.world().Get("LineLabel"), "Hello hero"), "Hallo Held");
    EXPECT_EQ(LanguageHandler::ShownText(w.world().Get("Free"), "free"), "free");
  }
  EXPECT_FALSE(LanguageHandler::Instance) << "the handler goes with its engine";
  // With no handler left, Translate still works and returns the fallback it was given.
  EXPECT_EQ(LanguageHandler::Translate("Back", "BACK"), "BACK");
}

TEST(CodeTexts, ToastsShowInTheCurrentLanguageByTheirEnglishText) {
  LocaleEnvironment env(Env{{"LANG", "C"}});
  // The added row uses the English message itself as its key, which is how a toast finds its
  // translation.
  LanguageWorld w(std::string(kTable) +
                  "No Ads please try later...\tNo Ads please try later...\tSin anuncios\tPas de pub\tKeine Werbung\n");
  w.Scene("First", json::array({Canvas(json::array())}));
  w.Load("First");
  // A cast to a reference throws when the installed service is another type, so the test fails at
  // this point and does not go on with a null pointer.
  auto& native = dynamic_cast<sdk::native::StandInNative&>(sdk::Services::Of(w.world().engine())->native());
  struct Case {
    int language;
    const char* toast;
    const char* shown;
  };
  // The last case has no row in the table, so its text must come through unchanged although
  // Spanish is chosen.
  const std::vector<Case> cases = {
      {0, "No Ads please try later...", "No Ads please try later..."},
      {3, "No Ads please try later...", "Keine Werbung"},
      {1, "No Ads please try later...", "Sin anuncios"},
      {1, "A toast without a row", "A toast without a row"},
  };
  for (const Case& c : cases) {
    w.handler().SetLanguageIndex(c.language);
    DeviceServices::ShowToast(w.world().engine(), c.toast);
    // Calling back() on an empty list is undefined, so the test stops here if no toast was
    // recorded.
    ASSERT_FALSE(native.toasts().empty());
    EXPECT_EQ(native.toasts().back(), c.shown) << c.language;
  }
}

TEST(CodeTexts, TheLoadingDotsGrowFromTheTranslatedLabelAndStartOverAfterTwo) {
  LocaleEnvironment env(Env{{"LANG", "de_DE.UTF-8"}});
  LanguageWorld w(std::string(kTable) + "LoadingDots\tLoading.\tCargando.\tChargement.\tLädt.\n");
  // The label starts empty, so the "Lädt." seen at 0.5 s must come from the table's row and not
  // from the scene.
  json dots = Label("Dots", "", "");
  dots["id"] = "dots";
  w.Scene(
      "First",
      json::array({Canvas(json::array({dots})),
                   {{"name", "Spinner"},
                    {"components", json::array({{{"type", "loadRotater"}, {"fields", {{"loadingTxt", "#dots"}}}}})}}}));
  w.Load("First");
  // Steps every 0.5 s from 1 s on.
  const std::vector<std::pair<double, std::string>> cases = {
      {0.5, "Lädt."}, {1.0, "Lädt.."}, {1.5, "Lädt..."}, {2.0, "Lädt."}, {2.5, "Lädt.."}};
  // Time already run. Every check falls 0.02 s after the listed time, so a step due at that time
  // has happened: the first wait is 0.52 s, the second 1.0 - 0.52 + 0.02 = 0.5 s, which reaches
  // 1.02 s.
  double at = 0.0;
  for (const auto& [time, text] : cases) {
    w.world().Seconds(time - at + 0.02);
    at = time + 0.02;
    EXPECT_EQ(w.TextOf("Dots"), text) << "at " << time << " s";
  }
}

}  // namespace
