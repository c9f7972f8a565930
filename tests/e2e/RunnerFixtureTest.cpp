// The runner end to end on a two-scene fixture: an input script's key press and method call make
// a behaviour write store keys, schedule a call and load the next scene; the scene trace, the store
// dump and the field dump show it. Object paths pick one of several same-named objects, and a
// fault no behaviour callback contains ends the run with one line.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <new>
#include <sstream>

#include "engine/app/EngineSystem.h"
#include "engine/app/Runner.h"
#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/store/PrefStore.h"
#include "support/TestWorld.h"
#include "support/ReadText.h"

using nlohmann::json;

namespace {

// Turns what the input script does into marks a test can read afterwards. A key press and a
// remembered word go to the store, and Remember leads to a scene load half a second later. The
// scene to load comes from the scene file through nextScene, so one class serves several scenes.
class FixtureDirector : public eng::Behaviour {
 public:
  void Update() override {
    if (input().GetKeyDown(eng::KeyCode::Space)) {
      ++presses;
      prefs().SetInt("SpacePressed", presses);
      prefs().SetFloat("PressedAt", static_cast<float>(time().time()));
    }
  }
  void Remember(std::string what) {
    prefs().SetString("Remembered", what);
    // The method is given as a string, so the compiler won't catch a renamed GoNext here. The load
    // happens later, in a frame of its own, not inside Remember.
    Invoke("GoNext", 0.5f);
  }
  void GoNext() {
    prefs().SetInt("WentNext", 1);
    // Counted before the load is requested, so a request for a scene that doesn't exist counts
    // too. The unknown-scene test relies on this and expects 1.
    ++Loads;
    scenes().LoadScene(nextScene);
  }
  int presses = 0;
  std::string nextScene;
  // Static, so it can still be read once the director's scene is gone. It also carries over
  // between runs in one process, so a test has to zero it before a run.
  static inline int Loads = 0;
  // These strings are the names used outside the code: nextScene in scene files,
  // Director/FixtureDirector.Remember in scripts, FixtureDirector::Loads in --field. Changing one
  // means changing those texts as well.
  static void Describe(eng::ClassBuilder<FixtureDirector>& c) {
    c.Field("presses", &FixtureDirector::presses)
        .Field("nextScene", &FixtureDirector::nextScene)
        .Method("Remember", &FixtureDirector::Remember)
        .Method("GoNext", &FixtureDirector::GoNext)
        .Static("Loads", &FixtureDirector::Loads);
  }
};

class FixtureArrival : public eng::Behaviour {
 public:
  void Start() override {
    ++arrivals;
    // Adds to the stored value instead of writing 1. In a fresh data folder the missing key counts
    // as 0, so the first arrival stores 1; a later run on the same folder would go on from there.
    prefs().SetInt("Arrived", prefs().GetInt("Arrived") + 1);
  }
  int arrivals = 0;
  static void Describe(eng::ClassBuilder<FixtureArrival>& c) { c.Field("arrivals", &FixtureArrival::arrivals); }
};

// Counts the calls it gets, so a test sees which of several same-named objects a path reached.
class PathProbe : public eng::Behaviour {
 public:
  void Poke() { ++pokes; }
  int pokes = 0;
  static void Describe(eng::ClassBuilder<PathProbe>& c) {
    c.Field("pokes", &PathProbe::pokes).Method("Poke", &PathProbe::Poke);
  }
};

// The registered strings must match the "type" values in the scene files. The setup is returned by
// value, so a test can add to its own copy, as the fault test does with installSystems.
eng::RunnerSetup FixtureSetup() {
  eng::RunnerSetup s;
  s.registerTypes = [](eng::TypeRegistry& r) {
    r.Add<FixtureDirector>("FixtureDirector");
    r.Add<FixtureArrival>("FixtureArrival");
    r.Add<PathProbe>("PathProbe");
  };
  return s;
}

// A platform service that fails where no behaviour callback could contain it.
class FaultySystem : public eng::EngineSystem {
 public:
  enum class When { ThirdRender, SceneLoaded };
  FaultySystem(When when, std::function<void()> fault) : when_(when), fault_(std::move(fault)) {}
  const char* name() const override { return "faulty"; }
  void OnRender() override {
    // The counter moves only for ThirdRender, because && stops at the first false test. The fault
    // fires once, on the third render, after two frames have drawn normally.
    if (when_ == When::ThirdRender && ++renders_ == 3) fault_();
  }
  void OnSceneLoaded() override {
    if (when_ == When::SceneLoaded) fault_();
  }

 private:
  When when_;
  std::function<void()> fault_;
  int renders_ = 0;
};

// A final newline adds no empty entry: "0.00 First\n1.50 Second\n" gives two lines, and empty text
// gives none. Tests can therefore compare the line count directly.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class RunnerFixture : public ::testing::Test {
 protected:
  // Runs the shared two-scene fixture inside the test process and returns the exit code. Calls
  // within one test use the same data folder, so the second sees what the first stored.
  int Run(std::vector<std::string> extra) {
    FixtureDirector::Loads = 0;
    std::vector<std::string> args = {"--headless", "--assets", std::string(SKY_FIXTURES) + "/runner",
                                     "--data-dir", dir.path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return eng::Runner::Main(args, FixtureSetup());
  }
  skytest::TempDir dir;
};

// The expected course is Space at 0.5 s, Remember at 1.0 s, GoNext at about 1.5 s, then the second
// scene. Three seconds leave ample time for the arrival to be counted before the dumps.
TEST_F(RunnerFixture, ScriptDrivesStoreScheduleAndSceneLoad) {
  const auto script = dir.WriteJson("script.json", json::array({{{"at", 0.5}, {"key", "Space"}},
                                                              {{"at", 1.0},
                                                               {"call", "Director/FixtureDirector.Remember"},
                                                               {"arg", "hello"}}}));
  const auto trace = dir.path() / "trace.txt";
  const auto store = dir.path() / "store.json";
  const auto fields = dir.path() / "fields.json";
  ASSERT_EQ(Run({"--seconds", "3", "--input", script.string(), "--trace-scenes", trace.string(), "--dump-store",
                 store.string(), "--set-int", "TotalScore=2500", "--set-float", "Volume=0.5", "--set-string",
                 "player_name=Ada", "--field", "Arrival/FixtureArrival.arrivals", "--field",
                 "*/FixtureArrival.arrivals", "--field", "Director/FixtureDirector.presses", "--field",
                 "FixtureDirector::Loads", "--field", "Arrival/Transform.position", "--dump-fields",
                 fields.string()}),
            0);

  const auto lines = Lines(skytest::ReadText(trace));
  ASSERT_EQ(lines.size(), 2u) << skytest::ReadText(trace);
  EXPECT_EQ(lines[0], "0.00 First");
  // The call lands in the first frame at or after 1.0 s; the scheduled load 0.5 s later, at the end of that frame.
  const double loadedAt = std::stod(lines[1].substr(0, lines[1].find(' ')));
  EXPECT_GE(loadedAt, 1.5);
  // The lower bound is 1.0 + 0.5. The 0.05 s above it allows about three frames of 1/60 s for
  // rounding up to whole frames.
  EXPECT_LE(loadedAt, 1.55);
  EXPECT_EQ(lines[1].substr(lines[1].find(' ') + 1), "Second") << "the build's spelling, though asked in lower case";

  const json s = json::parse(skytest::ReadText(store));
  EXPECT_EQ(s["SpacePressed"], 1);
  EXPECT_EQ(s["Remembered"], "hello");
  EXPECT_EQ(s["WentNext"], 1);
  EXPECT_EQ(s["Arrived"], 1);
  EXPECT_EQ(s["TotalScore"], 2500);
  EXPECT_TRUE(s["Volume"].is_number_float());
  EXPECT_EQ(s["player_name"], "Ada");
  // The press may be seen up to one frame late, hence 1/60. The extra 1e-6 absorbs the rounding of
  // a time stored as a float.
  EXPECT_NEAR(s["PressedAt"].get<double>(), 0.5, 1.0 / 60 + 1e-6) << "the key press lands on time";
  EXPECT_NE(skytest::ReadText(store).find("0.5"), std::string::npos);

  const json f = json::parse(skytest::ReadText(fields));
  EXPECT_EQ(f["Arrival/FixtureArrival.arrivals"], 1);
  EXPECT_EQ(f["*/FixtureArrival.arrivals"], 1);
  EXPECT_TRUE(f["Director/FixtureDirector.presses"].is_null()) << "its scene is gone";
  // The static needs no living object, so it still reads 1 where the director's own field above is
  // null.
  EXPECT_EQ(f["FixtureDirector::Loads"], 1);
  EXPECT_EQ(f["Arrival/Transform.position"], json::array({0.0, 0.0, 0.0}));
}

// The second run sets nothing, so the 7 can only have come from the data folder both runs share.
TEST_F(RunnerFixture, StoreSurvivesIntoTheNextRun) {
  ASSERT_EQ(Run({"--frames", "2", "--set-int", "UnLockedLevels=7"}), 0);
  const auto store = dir.path() / "store.json";
  ASSERT_EQ(Run({"--frames", "2", "--dump-store", store.string()}), 0);
  EXPECT_EQ(json::parse(skytest::ReadText(store))["UnLockedLevels"], 7);
}

TEST_F(RunnerFixture, FramesAndStartSceneFlags) {
  const auto trace = dir.path() / "trace.txt";
  const auto fields = dir.path() / "fields.json";
  // The start scene is given in capitals, yet the trace shows the build's spelling. A missing
  // object and a missing field each give null in the dump, and the run still ends with 0.
  ASSERT_EQ(Run({"--scene", "SECOND", "--frames", "5", "--trace-scenes", trace.string(), "--field",
                 "Arrival/FixtureArrival.arrivals", "--field", "Nobody/FixtureArrival.arrivals", "--field",
                 "Arrival/FixtureArrival.nothing", "--dump-fields", fields.string()}),
            0);
  EXPECT_EQ(Lines(skytest::ReadText(trace)), std::vector<std::string>{"0.00 Second"});
  const json f = json::parse(skytest::ReadText(fields));
  EXPECT_EQ(f["Arrival/FixtureArrival.arrivals"], 1);
  EXPECT_TRUE(f["Nobody/FixtureArrival.arrivals"].is_null());
  EXPECT_TRUE(f["Arrival/FixtureArrival.nothing"].is_null());
}

TEST_F(RunnerFixture, ARuntimeLoadOfAnUnknownSceneEndsTheRunWithCode2) {
  const auto script = dir.WriteJson("script.json", json::array({{{"at", 0.1},
                                                              {"call", "Director/FixtureDirector.GoNext"}}}));
  // The fixture's director loads whatever its field says; point it at a scene the build lacks.
  dir.Write("assets/scenes/build.json", R"({"scenes": ["First"]})");
  dir.Write("assets/scenes/First.json", R"({"name": "First", "objects": [{"name": "Director",
    "components": [{"type": "FixtureDirector", "fields": {"nextScene": "Missing"}}]}]})");
  // Reset by hand because this test calls Main directly: Run always points --assets at the shared
  // fixture, and this test needs its own scene files.
  FixtureDirector::Loads = 0;
  const int rc = eng::Runner::Main({"--headless", "--assets", (dir.path() / "assets").string(), "--data-dir",
                                    dir.path().string(), "--seconds", "1", "--input", script.string()},
                                   FixtureSetup());
  EXPECT_EQ(rc, 2);
  EXPECT_EQ(FixtureDirector::Loads, 1);
}

// Indexes count from zero among siblings of the same name, and a path part without one means the
// first. Group/Probe[1] is the first group's second probe, and Group[1]/Probe is the second
// group's only one.
TEST_F(RunnerFixture, PathsPickOneOfSeveralSameNamedObjects) {
  dir.Write("assets/scenes/build.json", R"({"scenes": ["Probes"]})");
  dir.Write("assets/scenes/Probes.json", R"({"name": "Probes", "objects": [
    {"name": "Group", "children": [{"name": "Probe", "components": [{"type": "PathProbe"}]},
                                   {"name": "Probe", "components": [{"type": "PathProbe"}]}]},
    {"name": "Group", "children": [{"name": "Probe", "components": [{"type": "PathProbe"}]}]}]})");
  // The two entries at 0.2 s show that equal times keep script order. The count goes 1, 2, is set
  // to 10, then reaches 11; with the set ahead of the call it would end at 12.
  const auto script = dir.WriteJson("script.json", json::parse(R"([
    {"at": 0.1, "call": "Group/Probe[1]/PathProbe.Poke"},
    {"at": 0.1, "call": "Group[1]/Probe/PathProbe.Poke"},
    {"at": 0.2, "call": "Group[1]/Probe/PathProbe.Poke"},
    {"at": 0.2, "set": "Group[1]/Probe/PathProbe.pokes", "value": 10},
    {"at": 0.3, "call": "Group[1]/Probe/PathProbe.Poke"}
  ])"));
  const auto fields = dir.path() / "fields.json";
  ASSERT_EQ(eng::Runner::Main({"--headless", "--assets", (dir.path() / "assets").string(), "--data-dir",
                               dir.path().string(), "--seconds", "0.5", "--input", script.string(), "--field",
                               "Group/Probe/PathProbe.pokes", "--field", "Group/Probe[1]/PathProbe.pokes", "--field",
                               "Group[1]/Probe/PathProbe.pokes", "--field", "Probe/PathProbe.pokes", "--dump-fields",
                               fields.string()},
                              FixtureSetup()),
            0);
  const json f = json::parse(skytest::ReadText(fields));
  EXPECT_EQ(f["Group/Probe/PathProbe.pokes"], 0);
  EXPECT_EQ(f["Group/Probe[1]/PathProbe.pokes"], 1);
  EXPECT_EQ(f["Group[1]/Probe/PathProbe.pokes"], 11) << "two calls, a set, then one more call, in script order";
  EXPECT_EQ(f["Probe/PathProbe.pokes"], 0) << "a plain name still finds the first object of that name";
}

// One way to break a run: what is thrown, at which moment, and the text the error line must
// contain. PrintTo makes a failing case show its description.
struct Fault {
  const char* what;
  FaultySystem::When when;
  std::function<void()> fault;
  std::string mentions;
  friend void PrintTo(const Fault& f, std::ostream* os) { *os << f.what; }
};

// RunnerFixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RunnerFaults : public RunnerFixture, public ::testing::WithParamInterface<Fault> {};

TEST_P(RunnerFaults, EndTheRunWithOneLineAndCode3) {
  const Fault& f = GetParam();
  eng::RunnerSetup setup = FixtureSetup();
  // Capturing f by reference is fine because the parameter outlives the call to Main. Each run
  // gets a new system, so its render count starts at zero.
  setup.installSystems = [&f](eng::Engine& e) { e.AddSystem(std::make_unique<FaultySystem>(f.when, f.fault)); };
  const auto trace = dir.path() / "trace.txt";
  testing::internal::CaptureStderr();
  const int rc = eng::Runner::Main({"--headless", "--assets", std::string(SKY_FIXTURES) + "/runner", "--data-dir",
                                    dir.path().string(), "--frames", "10", "--trace-scenes", trace.string()},
                                   setup);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, eng::Runner::kFault);
  // Counts every newline written to stderr during the run, so a second message from anywhere would
  // fail the test too.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("skylinehero: ", 0), 0u) << err;
  EXPECT_NE(err.find(f.mentions), std::string::npos) << err;
}

// The first message holds a line break, and the expected text has a space in its place, which
// keeps the report to one line. The thrown 42 is no std::exception and has no message, so only the
// general wording is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerFaults,
    ::testing::Values(Fault{"an exception while drawing", FaultySystem::When::ThirdRender,
                            [] { throw std::runtime_error("render target lost\nwhile drawing"); },
                            "unexpected fault: render target lost while drawing"},
                      Fault{"memory running out", FaultySystem::When::ThirdRender, [] { throw std::bad_alloc(); },
                            "out of memory"},
                      Fault{"something not an exception at start", FaultySystem::When::SceneLoaded, [] { throw 42; },
                            "unexpected fault"}));

}  // namespace
