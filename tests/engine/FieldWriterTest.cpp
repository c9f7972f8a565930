// Input-script sets: any reflected field, the built-in transform and activity fields and class
// statics take a value as a scene file would give it; what does not fit is named and changes nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/FieldDumper.h"
#include "engine/app/FieldWriter.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Holds one field for each kind of value the cases write: whole number, float, string, bool,
// vector and object reference. The starting values differ from the ones the accepted cases write,
// so a write that did nothing would show.
class Gauge : public eng::Behaviour {
 public:
  int level = 1;
  float speed = 1.f;
  std::string label = "start";
  bool armed = false;
  glm::vec3 offset{0.f};
  eng::Ref<eng::GameObject> target;
  // Shared by the whole process, unlike the fields above: a value written in one case outlives
  // that case's world, so the fixture has to reset it.
  static inline int Count = 0;
  static void Describe(eng::ClassBuilder<Gauge>& c) {
    c.Field("level", &Gauge::level)
        .Field("speed", &Gauge::speed)
        .Field("label", &Gauge::label)
        .Field("armed", &Gauge::armed)
        .Field("offset", &Gauge::offset)
        .Field("target", &Gauge::target)
        .Static("Count", &Gauge::Count);
  }
};

struct SetCase {
  std::string path;
  json value;
  std::string problem;   // empty: the value is set
  std::string readBack;  // the FieldDumper path that shows it; empty = `path`
  // Compared only when `problem` is empty; the refused cases leave it null.
  json expected;
  friend void PrintTo(const SetCase& c, std::ostream* os) { *os << c.path << " = " << c.value.dump(); }
};

// gtest builds a new fixture for each case, so each one starts from a freshly loaded scene.
class FieldWriting : public ::testing::TestWithParam<SetCase> {
 protected:
  FieldWriting() {
    // Two children share the name Gauge: Panel/Gauge is the first, Panel/Gauge[1] the second, and
    // Panel/Gauge[2] does not exist. Other carries no Gauge component and also serves as a target
    // for the reference field.
    world.WriteScene("Main", json::parse(R"([
      {"name": "Panel", "children": [{"name": "Gauge", "components": [{"type": "Gauge"}]},
                                     {"name": "Gauge", "components": [{"type": "Gauge"}]}]},
      {"name": "Other"}])"));
    EXPECT_TRUE(world.Load("Main"));
    Gauge::Count = 0;
  }
  skytest::TestWorld world{[](eng::TypeRegistry& r) { r.Add<Gauge>("Gauge"); }};
};

TEST_P(FieldWriting, SetsWhatFitsAndNamesWhatDoesNot) {
  const SetCase& c = GetParam();
  const std::string shown = c.readBack.empty() ? c.path : c.readBack;
  // Read ahead of the write, so a refused value can be compared with the state it met.
  const json before = eng::FieldDumper::Read(world.engine(), shown);
  const std::string problem = eng::FieldWriter::Write(world.engine(), c.path, c.value);
  if (c.problem.empty()) {
    EXPECT_EQ(problem, "");
    EXPECT_EQ(eng::FieldDumper::Read(world.engine(), shown), c.expected);
  } else {
    // The table holds a fragment of the message, so a substring search is enough; a mismatch
    // prints the full text.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_EQ(eng::FieldDumper::Read(world.engine(), shown), before) << "a refused value changes nothing";
  }
}

// Indices count from zero among siblings of one name: the second row writes 7 to the second Gauge
// and finds the first still at 1. A whole number fits a float field, but 2.5 does not fit an int
// and 0 does not fit a bool. readBack moves the check elsewhere: Panel's activeSelf is seen
// through its child's activeInHierarchy, and a write to an unknown field is checked against level.
const SetCase kCases[] = {
    {"Panel/Gauge[1]/Gauge.level", 7, "", "", 7},
    {"Panel/Gauge[1]/Gauge.level", 7, "", "Panel/Gauge/Gauge.level", 1},
    {"Panel/Gauge/Gauge.level", 4, "", "", 4},
    {"Panel/Gauge[1]/Gauge.speed", 2.5, "", "", 2.5},
    {"Panel/Gauge[1]/Gauge.speed", 3, "", "", 3.0},
    {"Panel/Gauge[1]/Gauge.label", "hi", "", "", "hi"},
    {"Panel/Gauge[1]/Gauge.armed", true, "", "", true},
    {"Panel/Gauge[1]/Gauge.offset", {1, 2, 3}, "", "", {1.0, 2.0, 3.0}},
    {"Panel/Gauge[1]/Gauge.target", "#Other", "", "", "Other"},
    {"Panel/Gauge[1]/Gauge.target", "#Panel/Gauge", "", "", "Gauge"},
    {"Gauge::Count", 5, "", "", 5},
    {"Panel/Gauge[1]/Transform.localPosition", {0, 1, 0}, "", "", {0.0, 1.0, 0.0}},
    {"Panel/Gauge[1]/Transform.eulerAngles",
     {0, 90, 0},
     "",
     "Panel/Gauge[1]/Transform.localEulerAngles",
     {0.0, 90.0, 0.0}},
    {"Panel/GameObject.activeSelf", false, "", "Panel/Gauge[1]/GameObject.activeInHierarchy", false},
    {"Panel/Gauge[1]/Gauge.level", 2.5, "expected an integer", "", nullptr},
    {"Panel/Gauge[1]/Gauge.level", "x", "the value does not fit: expected an integer", "", nullptr},
    {"Panel/Gauge[1]/Gauge.offset", {1, 2}, "expected an array of 3 numbers", "", nullptr},
    {"Panel/Gauge[1]/Gauge.target", "#Nobody", "no object with id \"Nobody\"", "", nullptr},
    {"Panel/Gauge[1]/Gauge.missing", 1, "Gauge has no field \"missing\"", "Panel/Gauge[1]/Gauge.level", nullptr},
    {"Panel/Gauge[2]/Gauge.level", 1, "no object \"Panel/Gauge[2]\"", "", nullptr},
    {"Other/Gauge.level", 1, "\"Other\" has no component Gauge", "", nullptr},
    {"Panel/Gauge[1]/Transform.rotation", {0, 0, 0}, "Transform has no settable field", "", nullptr},
    {"Panel/Gauge[1]/Transform.position", "up", "expected an array of 3 numbers", "", nullptr},
    {"Panel/GameObject.activeSelf", 0, "expected true or false", "", nullptr},
    {"Panel/GameObject.name", "x", "GameObject has no settable field", "", nullptr},
    {"Gauge::Nope", 1, "Gauge has no static field", "Gauge::Count", nullptr},
    {"Dial::Count", 1, "no class Dial", "Gauge::Count", nullptr},
    {"Gauge::Count", "many", "expected an integer", "", nullptr},
    {"Panel", 1, "not OBJECT/Component.Field", "Panel/Gauge/Gauge.level", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, FieldWriting, ::testing::ValuesIn(kCases));

}  // namespace
