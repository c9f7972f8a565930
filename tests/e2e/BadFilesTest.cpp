// Bad scene, prefab, animator controller and input script files (tests/fixtures/badfiles): each
// fails with a message naming the file and the thing, never a crash. Through the game executable
// the run ends with code 2 and one line on standard error; in process the loader throws its
// SceneError and leaves the world as it was, with no behaviour of the failed scene woken.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BinaryRun.h"
#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

const fs::path kBadFiles = fs::path(SKY_FIXTURES) / "badfiles";

// A scene that must fail, and the texts its message must contain, in any order.
struct BadFile {
  const char* scene;  // in the fixture's scenes/ folder
  std::vector<std::string> mentions;
  friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.scene; }
};

// Both suites use these rows, so each text has to appear in the line the executable prints and
// also in the exception's message. A new row needs a scene file of the same name, because the
// paths are built from it.
const std::vector<BadFile> kCases = {
    {"UnknownBehaviour", {"scenes/UnknownBehaviour.json", "Hero", "HeroPowers"}},
    {"UnknownField", {"scenes/UnknownField.json", "Follow", "SmoothFollowCSharp", "Vehicle9"}},
    {"WrongFieldType", {"scenes/WrongFieldType.json", "Siren", "volume", "\"loud\""}},
    {"MissingReference", {"scenes/MissingReference.json", "Follow", "Vehicle1", "truck"}},
    {"MissingPrefab", {"scenes/MissingPrefab.json", "GhostCar"}},
    {"MissingMesh", {"scenes/MissingMesh.json", "Statue", "mesh", "GoldenStatue"}},
    {"MissingSprite", {"scenes/MissingSprite.json", "Badge", "sprite", "GoldBadge"}},
    {"MissingSound", {"scenes/MissingSound.json", "Siren", "clip", "PoliceSiren"}},
    {"MissingFont", {"scenes/MissingFont.json", "Title", "font", "Gothic"}},
    {"CyclicPrefab", {"scenes/CyclicPrefab.json", "prefabs/LoopB.json", "contains itself", "LoopA > LoopB > LoopA"}},
    {"BrokenPrefab", {"scenes/BrokenPrefab.json", "prefabs/BrokenLamp.json", "Lamp", "StreetGlow"}},
    {"MissingClip", {"scenes/MissingClip.json", "Dancer", "animators/MissingClip.json", "WaveHands"}},
    {"MissingState", {"scenes/MissingState.json", "Dancer", "animators/MissingState.json", "Backflip"}},
    {"Truncated", {"scenes/Truncated.json", "malformed JSON"}},
    {"NumberOverflow", {"scenes/NumberOverflow.json", "malformed JSON", "number overflow"}},
    {"DeepNesting", {"scenes/DeepNesting.json", "malformed JSON", "nested more than 256 deep"}},
};

// EXPECT rather than ASSERT, so one failing message reports every text it lacks.
void ExpectMentions(const std::string& message, const std::vector<std::string>& mentions) {
  for (const auto& m : mentions) EXPECT_NE(message.find(m), std::string::npos) << "\"" << m << "\" in: " << message;
}

// Through the executable, as a player or a script would start it.
class BadFileRun : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileRun, EndsWithCode2AndOneLineNamingTheFileAndTheThing) {
  const BadFile& c = GetParam();
  const e2e::BinaryRun r = e2e::Binary().Run("--headless --frames 2 --publisher off --assets " + kBadFiles.string() +
                                             " --scene " + c.scene);
  EXPECT_EQ(r.code, 2) << r.err;
  // LineCount counts newlines, so the message must end with one, and any further log line on
  // standard error fails the test.
  EXPECT_EQ(e2e::LineCount(r.err), 1u) << r.err;
  ExpectMentions(r.err, c.mentions);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFileRun, ::testing::ValuesIn(kCases));

// A plain TEST may share its name with the fixture class above because the parameterised suite is
// registered with its prefix, as "Cases/BadFileRun".
TEST(BadFileRun, AnInputScriptWithABadEventEndsWithCode2NamingTheFileAndTheEvent) {
  const e2e::BinaryRun r = e2e::Binary().Run("--headless --frames 2 --publisher off --assets " + kBadFiles.string() +
                                             " --scene Good --input " + (kBadFiles / "input" / "BadEvent.json").string());
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_EQ(e2e::LineCount(r.err), 1u) << r.err;
  ExpectMentions(r.err, {"input/BadEvent.json", "event[1]", "Spacebar"});
}

// The control for the tests above: with the same folder and options a good scene ends with 0, so
// their code 2 comes from the bad file and not from the shared set-up.
TEST(BadFileRun, TheGoodSceneOfTheFixtureRuns) {
  const e2e::BinaryRun r = e2e::Binary().Run("--headless --frames 2 --publisher off --assets " + kBadFiles.string() +
                                             " --scene Good");
  EXPECT_EQ(r.code, 0) << r.err;
}

// Counts its set-up calls, so a test sees whether anything of a failed scene woke.
class WakeProbe : public eng::Behaviour {
 public:
  void Awake() override { ++Wakes; }
  void Update() override { ++Wakes; }
  // Static, so the count survives the behaviour being dropped with its scene. It also survives
  // from one test to the next, which is why the fixture resets it.
  static inline int Wakes = 0;
};

// Sets up a complete engine inside the test process on the bad files folder, with the game's own
// types and systems, so the loader's exception can be caught and the world examined afterwards.
class BadFileLoad : public ::testing::TestWithParam<BadFile> {
 protected:
  BadFileLoad() {
    WakeProbe::Wakes = 0;
    eng::EngineOptions o;
    o.assetsDir = kBadFiles;
    o.dataDir = data.path();
    o.publisher = "off";
    engine = std::make_unique<eng::Engine>(
        o,
        [](eng::TypeRegistry& r) {
          RegisterGameTypes(r);
          // Registered beside the game's types so that a scene document can name the probe like
          // any other component.
          r.Add<WakeProbe>("WakeProbe");
        },
        eng::PrefStore::InMemory());
    engine->scenes().LoadBuildList();
    InstallGameSystems(*engine);
  }
  // Declared before the engine and so destroyed after it: the engine never outlives the folder it
  // was given for its data.
  skytest::TempDir data;
  std::unique_ptr<eng::Engine> engine;
};

TEST_P(BadFileLoad, ThrowsTheSceneErrorAndLeavesTheWorldClean) {
  const BadFile& c = GetParam();
  const fs::path file = kBadFiles / "scenes" / (std::string(c.scene) + ".json");
  std::string message;
  try {
    // Reading belongs inside the try: files that are not well-formed JSON, such as Truncated or
    // DeepNesting, fail here, before there is an object list to add the probe to.
    json doc = eng::Resources::ReadJson(file);
    // A behaviour ahead of the bad object: built first, it must be dropped unwoken with the rest.
    const json probe = {{"name", "Probe"}, {"components", json::array({{{"type", "WakeProbe"}}})}};
    doc["objects"].insert(doc["objects"].begin(), probe);
    // The builder gets the changed document together with the path of the file on disk, which is
    // the name the message has to carry.
    eng::SceneBuilder(engine->world(), engine->types(), engine->resources(), file.string(), engine.get()).BuildScene(doc);
  } catch (const eng::SceneError& e) {
    message = e.what();
  }
  // Still empty means nothing was thrown. An exception of another type is not caught above and
  // fails the test by itself.
  ASSERT_FALSE(message.empty()) << c.scene << " loaded";
  ExpectMentions(message, c.mentions);
  // The executable suite expects exactly one line on standard error, so the message itself must
  // not contain a line break.
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  EXPECT_TRUE(engine->world().objects().empty()) << "nothing half-built is left";
  // An empty world does not prove that no behaviour is still queued to wake or tick elsewhere;
  // running one frame gives such a leftover the chance to raise the count.
  engine->Frame(1.f / 60.f);
  EXPECT_EQ(WakeProbe::Wakes, 0) << "no behaviour of the failed scene woke or ticks";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFileLoad, ::testing::ValuesIn(kCases));

// Input scripts fail with their own exception type and need no engine, so this case stands apart
// from the table of scenes.
TEST(BadFileLoad, AnInputScriptWithABadEventThrowsNamingTheFileAndTheEvent) {
  std::string message;
  try {
    eng::InputScript::Load(kBadFiles / "input" / "BadEvent.json");
  } catch (const eng::InputScriptError& e) {
    message = e.what();
  }
  ExpectMentions(message, {"input/BadEvent.json", "event[1]", "Spacebar"});
}

}  // namespace
