// Scene loading: end-of-frame application, the later request winning, letter case, build indexes,
// held asynchronous activation and clear errors.

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Asks for one load and then another in the same handler.
class Switcher : public eng::Behaviour {
 public:
  // Acts once: clearing first makes later updates return at the top. The active scene's name is
  // taken after both requests, so it shows whether either took effect inside the handler.
  void Update() override {
    if (first.empty()) return;
    scenes().LoadScene(first);
    scenes().LoadScene(second);
    SceneDuringHandler = scenes().GetActiveScene().name;
    first.clear();
  }
  std::string first, second;
  // Static, so the recorded name can still be read after the scene that held this component has
  // been replaced.
  static inline std::string SceneDuringHandler;
  static void Describe(eng::ClassBuilder<Switcher>& c) {
    c.Field("first", &Switcher::first).Field("second", &Switcher::second);
  }
};

// Reads a class-wide value when its scene starts, like a loading screen reading its target level.
class Reader : public eng::Behaviour {
 public:
  // Copies the shared value at the moment of Start. Target is static and so outlives scene
  // changes, while seen belongs to this one component.
  void Start() override { seen = Target; }
  static inline std::string Target;
  std::string seen;
};

void Register(eng::TypeRegistry& r) {
  r.Add<Switcher>("Switcher");
  r.Add<Reader>("Reader");
}

class SceneManagerTest : public ::testing::Test {
 protected:
  // The order of this list gives the build indexes: Menu is 0, CharSel 1, Loading 2 and Level1 3.
  // Every test starts with Menu active.
  SceneManagerTest() : w(Register, {"Menu", "CharSel", "Loading", "Level1"}) {
    w.WriteScene("Menu", json::array({{{"name", "S"}, {"components", json::array({{{"type", "Switcher"}}})}}}));
    w.WriteScene("CharSel", json::array({{{"name", "InCharSel"}}}));
    w.WriteScene("Loading", json::array({{{"name", "R"}, {"components", json::array({{{"type", "Reader"}}})}}}));
    w.WriteScene("Level1", json::array({{{"name", "InLevel1"}}}));
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(w.Load("Menu"));
  }
  eng::SceneManager& scenes() { return w.engine().scenes(); }
  skytest::TestWorld w;
};

TEST_F(SceneManagerTest, TheLaterRequestOfOneHandlerWins) {
  // Points into the Menu scene, so it is not used again after the frame that replaces that scene.
  auto* s = w.world().Find("S")->GetComponent<Switcher>();
  s->first = "Level1";
  s->second = "CharSel";
  w.Frames(1);
  EXPECT_EQ(Switcher::SceneDuringHandler, "Menu") << "the handler finishes in the old scene";
  EXPECT_EQ(scenes().GetActiveScene().name, "CharSel");
  EXPECT_NE(w.world().Find("InCharSel"), nullptr);
  EXPECT_EQ(w.world().Find("InLevel1"), nullptr);
}

TEST_F(SceneManagerTest, AValueChangedAfterTheRequestIsWhatTheNextSceneSees) {
  scenes().LoadScene("Loading");
  Reader::Target = "Level1";
  // The first frame applies the load at its end and Start has not run yet. The second frame runs
  // it, by which time Target has changed again.
  w.Frames(1);
  Reader::Target = "later still";  // after the load: too late
  w.Frames(1);
  EXPECT_EQ(w.world().Find("R")->GetComponent<Reader>()->seen, "later still")
      << "set-up runs on the first frame of the new scene, so it reads the value of that moment";
}

TEST_F(SceneManagerTest, NamesIgnoreLetterCaseAndKeepTheBuildSpelling) {
  for (const char* asked : {"charSel", "CHARSEL", "CharSel"}) {
    // Going back to Menu first makes each spelling cause a real switch; otherwise the second and
    // third would pass on the scene already active.
    scenes().LoadScene("Menu");
    w.Frames(1);
    scenes().LoadScene(asked);
    w.Frames(1);
    EXPECT_EQ(scenes().GetActiveScene().name, "CharSel") << asked;
    EXPECT_EQ(scenes().GetActiveScene().buildIndex, 1);
  }
}

TEST_F(SceneManagerTest, LoadsByBuildIndex) {
  scenes().LoadScene(3);
  w.Frames(1);
  EXPECT_EQ(scenes().GetActiveScene().name, "Level1");
}

TEST_F(SceneManagerTest, HeldAsyncActivationWaitsUntilReleased) {
  auto op = scenes().LoadSceneAsync("Level1");
  // Cleared before any frame runs, so the load has no chance to activate on its own.
  op->allowSceneActivation = false;
  w.Frames(30);
  EXPECT_EQ(scenes().GetActiveScene().name, "Menu");
  // Progress stops at 0.9 for as long as activation is held and reaches 1 only once the scene is
  // active.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  op->allowSceneActivation = true;
  w.Frames(1);
  EXPECT_EQ(scenes().GetActiveScene().name, "Level1");
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
}

TEST_F(SceneManagerTest, UnknownScenesAreClearErrorsAndChangeNothing) {
  struct Case {
    std::function<void()> ask;
    const char* mentions;
  };
  // The two direct loads report through lastError alone. The asynchronous one also marks its
  // operation as failed, at once and without a frame in between.
  const std::vector<Case> cases = {
      {[&] { scenes().LoadScene("Level99"); }, "Level99"},
      {[&] { scenes().LoadScene(17); }, "17"},
      {[&] { EXPECT_TRUE(scenes().LoadSceneAsync("Nowhere")->failed()); }, "Nowhere"},
  };
  for (const auto& c : cases) {
    c.ask();
    // Gives a wrongly queued load time to take effect before the active scene is checked.
    w.Frames(2);
    EXPECT_EQ(scenes().GetActiveScene().name, "Menu");
    EXPECT_NE(scenes().lastError().find(c.mentions), std::string::npos) << scenes().lastError();
  }
}

TEST_F(SceneManagerTest, MalformedSceneFileIsAnErrorNamingTheFile) {
  // Replaces the file written by the fixture with JSON that breaks off inside the objects array.
  w.assets().Write("scenes/Level1.json", "{\"name\": \"Level1\", \"objects\": [");
  EXPECT_FALSE(w.Load("Level1"));
  EXPECT_NE(scenes().lastError().find("Level1.json"), std::string::npos) << scenes().lastError();
  EXPECT_NE(scenes().lastError().find("malformed"), std::string::npos) << scenes().lastError();
}

TEST_F(SceneManagerTest, PerScreenSetFilesOverrideTheSharedOne) {
  // A second engine on the same assets folder, differing in its screen set, so both files for
  // CharSel are present for both engines.
  eng::EngineOptions o;
  o.assetsDir = w.assets().path();
  o.screenSet = "services";
  w.assets().WriteJson("scenes/services/CharSel.json",
                       {{"name", "CharSel"}, {"objects", json::array({{{"name", "ServicesCharSel"}}})}});
  eng::Engine services(o, Register, eng::PrefStore::InMemory());
  // This engine is made without TestWorld, so the build list is loaded here before a scene is
  // asked for by name.
  services.scenes().LoadBuildList();
  // Asked for in lower case, yet the file is spelt CharSel.json.
  ASSERT_TRUE(services.scenes().LoadNow("charsel"));
  EXPECT_NE(services.world().Find("ServicesCharSel"), nullptr);
  ASSERT_TRUE(w.Load("CharSel"));
  EXPECT_NE(w.world().Find("InCharSel"), nullptr) << "the classic set keeps the shared file";
}

}  // namespace
