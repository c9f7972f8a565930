// The automation tools through the game executable, on a small yard scene of engine classes:
// "-" sends a dump or the trace to standard output while log lines go to standard error; input
// script "set" and "store" events change the running game, and what does not fit is a warning
// while the run goes on; --dump-objects names every object by a path the other tools accept.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "BinaryRun.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Start of each command line in these tests. It ends without a space, so whatever is appended has
// to begin with one.
const std::string kYard = "--headless --assets " + std::string(SKY_FIXTURES) + "/automation";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// --dump-objects output by path; a path seen twice fails the test.
std::map<std::string, json> ObjectsByPath(const std::string& text) {
  std::map<std::string, json> out;
  for (const std::string& line : Lines(text)) {
    const json o = json::parse(line);
    // emplace keeps the first object under a path and returns false for a repeat. EXPECT records
    // the failure and the loop goes on, so one run reports each repeated path.
    EXPECT_TRUE(out.emplace(o.at("path").get<std::string>(), o).second) << "path twice: " << line;
  }
  return out;
}

// One way of sending a tool's output to "-": the flag, further arguments the tool needs, and a
// check that accepts the whole of standard output. PrintTo makes a failing case show its flag
// instead of raw bytes.
struct ToStandardOutput {
  const char* flag;
  std::string extra;
  bool (*valid)(const std::string& out);
  friend void PrintTo(const ToStandardOutput& t, std::ostream* os) { *os << t.flag; }
};

bool OneJsonDocument(const std::string& out) { return json::accept(out); }
// The empty check comes first because all_of is true for an empty range, so a run that printed
// nothing would otherwise pass.
bool JsonLines(const std::string& out) {
  const auto lines = Lines(out);
  return !lines.empty() && std::all_of(lines.begin(), lines.end(), [](const auto& l) { return json::accept(l); });
}
// regex_match has to cover the whole text, so a single stray log line fails it. "0.00 Yard" with
// its newline passes; "0.0 Yard" fails for want of a second decimal, and so does empty output,
// since at least one line is needed.
bool TraceLines(const std::string& out) { return std::regex_match(out, std::regex(R"((\d+\.\d\d \S+\n)+)")); }

class StandardOutput : public ::testing::TestWithParam<ToStandardOutput> {};

// A press on a missing object logs a warning in the first frame, so logging is active in every run.
TEST_P(StandardOutput, CarriesOnlyTheDumpWhileLogsGoToStandardError) {
  const ToStandardOutput& t = GetParam();
  e2e::Binary game;
  const fs::path script = game.work.WriteJson("script.json", json::array({{{"at", 0}, {"press", "Nobody"}}}));
  // The "-" must directly follow the flag, as its file argument; the case's extra arguments come
  // after it.
  const e2e::BinaryRun r = game.Run(kYard + " --frames 3 --input " + script.string() + " " + t.flag + " - " + t.extra);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(t.valid(r.out)) << r.out;
  EXPECT_NE(r.err.find("[warning] input script"), std::string::npos) << r.err;
  // A relative "-" taken for a file name would end up in the run's working folder, which is where
  // this looks.
  EXPECT_FALSE(fs::exists(r.cwd / "-")) << "a file named - was written";
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardOutput,
                         ::testing::Values(ToStandardOutput{"--dump-store", "", OneJsonDocument},
                                           ToStandardOutput{"--dump-fields", "--field Crate/Transform.position",
                                                            OneJsonDocument},
                                           ToStandardOutput{"--dump-objects", "", JsonLines},
                                           ToStandardOutput{"--trace-scenes", "", TraceLines}));

TEST(Automation, DumpObjectsNamesEveryObjectByAUniquePath) {
  const e2e::BinaryRun r = e2e::Binary().Run(kYard + " --frames 2 --dump-objects -");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto objects = ObjectsByPath(r.out);
  // Same-named siblings and roots: the first plain, the later ones by their index among them from 0.
  for (const char* path : {"Main Camera", "Enemies", "Enemies/Enemy", "Enemies/Enemy[1]", "Enemies/Enemy[2]",
                           "Enemies/Boss", "Enemies[1]", "Enemies[1]/Enemy", "Crate"})
    EXPECT_TRUE(objects.contains(path)) << path << "\n" << r.out;
  // JSON objects compare equal whatever the order of their keys, so this pins names and values;
  // the order in the printed text is checked on the raw line at the end.
  EXPECT_EQ(objects.at("Enemies/Enemy[1]"), json::parse(R"({"path": "Enemies/Enemy[1]", "name": "Enemy",
      "tag": "ActiveEnemy", "layer": 8, "active": true, "components": []})"));
  // Arrays do compare in order, so the components must be listed in exactly this sequence.
  EXPECT_EQ(objects.at("Crate")["components"], json::array({"Rigidbody", "BoxCollider"}));
  EXPECT_EQ(objects.at("Enemies/Enemy[2]")["components"], json::array({"Rigidbody"}));
  EXPECT_FALSE(objects.at("Enemies[1]/Enemy")["active"]) << "inactive through its parent";
  // The map above is sorted by path and has lost the order of the output, so the lines are read a
  // second time to see which object came first.
  std::vector<std::string> order;
  for (const std::string& line : Lines(r.out)) order.push_back(json::parse(line)["path"]);
  // If "Enemies" were absent, find would return end() and the comparison would fail. An absent
  // "Enemies/Boss" would slip through here, but the list of expected paths above already covers
  // it.
  EXPECT_LT(std::find(order.begin(), order.end(), "Enemies"), std::find(order.begin(), order.end(), "Enemies/Boss"))
      << "parents come before their children";
  // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
  EXPECT_EQ(Lines(r.out).front().rfind(R"({"path":)", 0), 0u) << "the path leads each line";
}

// The events fire at 0.5 s of a 1 s run, so the dumps show both that each value arrived and what
// the running game made of it in the remaining half second.
TEST(Automation, SetAndStoreEventsChangeTheRunningGame) {
  e2e::Binary game;
  const fs::path script = game.work.WriteJson("script.json", json::parse(R"([
    {"at": 0.5, "set": "Crate/Transform.position", "value": [0, 100, 5]},
    {"at": 0.5, "set": "Enemies/Enemy[2]/Rigidbody.mass", "value": 5.5},
    {"at": 0.5, "set": "Enemies[1]/GameObject.activeSelf", "value": true},
    {"at": 0.5, "set": "Enemies/Enemy/Transform.eulerAngles", "value": [0, 90, 0]},
    {"at": 0.5, "set": "Loading::LevelToLoad", "value": "Level3"},
    {"at": 0.5, "store": {"Coins": 500, "Volume": 0.5, "player_name": "Ada"}}
  ])"));
  // Only one dump can be parsed from standard output, so the fields go there while the store and
  // the objects go to files, whose relative names land in the run's working folder.
  const e2e::BinaryRun r = game.Run(kYard + " --seconds 1 --input " + script.string() +
                                    " --dump-store store.json --dump-objects objects.jsonl --dump-fields -" +
                                    " --field Crate/Transform.position --field Enemies/Enemy[2]/Rigidbody.mass" +
                                    " --field Enemies/Enemy/Transform.eulerAngles --field Loading::LevelToLoad");
  ASSERT_EQ(r.code, 0) << r.err;
  const json fields = json::parse(r.out);
  // The body took the new pose and fell on from there for the last half second.
  const double crateY = fields["Crate/Transform.position"][1].get<double>();
  // The two bounds prove different things: above 90 the new height was taken, below 100 the body
  // kept falling. With a gravity of 9.81, half a second of free fall is about 1.2 units, which
  // leaves the crate near 98.8, well inside the range.
  EXPECT_GT(crateY, 90.0) << fields.dump();
  EXPECT_LT(crateY, 100.0) << fields.dump();
  EXPECT_DOUBLE_EQ(fields["Enemies/Enemy[2]/Rigidbody.mass"].get<double>(), 5.5);
  EXPECT_NEAR(fields["Enemies/Enemy/Transform.eulerAngles"][1].get<double>(), 90.0, 1e-3);
  EXPECT_EQ(fields["Loading::LevelToLoad"], "Level3");

  const json store = json::parse(skytest::ReadText(r.cwd / "store.json"));
  EXPECT_EQ(store["Coins"], 500);
  // get<double> would also convert an integer, so the stored type is checked separately from the
  // value.
  EXPECT_TRUE(store["Volume"].is_number_float());
  EXPECT_DOUBLE_EQ(store["Volume"].get<double>(), 0.5);
  EXPECT_EQ(store["player_name"], "Ada");
  // The script switched on the parent, "Enemies[1]", and the child is what is checked: without
  // that event the same child is reported inactive.
  EXPECT_TRUE(ObjectsByPath(skytest::ReadText(r.cwd / "objects.jsonl")).at("Enemies[1]/Enemy")["active"]);
}

// Each bad event logs one warning naming what it asked for; the events after it still apply.
TEST(Automation, WhatDoesNotFitIsAWarningAndTheRunGoesOn) {
  const struct {
    // The event without its time, which is added below. A braced list whose entries are all pairs
    // starting with a string becomes a JSON object and other lists become arrays, so {1, 2, 3} is
    // an array and {{"Flag", true}} an object.
    json event;
    std::string mentions;
  } bad[] = {
      {{{"set", "Enemies/Enemy[7]/Transform.position"}, {"value", {1, 2, 3}}}, "no object \"Enemies/Enemy[7]\""},
      {{{"set", "Nobody/Rigidbody.mass"}, {"value", 1}}, "no object \"Nobody\""},
      {{{"set", "Crate/Rigidbody.bogus"}, {"value", 1}}, "Rigidbody has no field \"bogus\""},
      {{{"set", "Crate/Camera.fieldOfView"}, {"value", 30}}, "has no component Camera"},
      {{{"set", "Crate/Rigidbody.mass"}, {"value", "heavy"}}, "Crate/Rigidbody.mass\": the value does not fit"},
      {{{"set", "Crate/Transform.position"}, {"value", {1, 2}}}, "expected an array of 3 numbers"},
      {{{"set", "Crate/GameObject.activeSelf"}, {"value", 0}}, "expected true or false"},
      {{{"set", "Loading::Nothing"}, {"value", 1}}, "Loading has no static field \"Nothing\""},
      {{{"set", "Nowhere::Thing"}, {"value", 1}}, "no class Nowhere"},
      {{{"store", {{"Flag", true}}}}, "store \"Flag\": true is not an int, a float or a string"},
  };
  json script = json::array();
  for (const auto& b : bad) {
    json e = b.event;
    // The bad events share one time and the good ones come 0.1 s later, so the good ones can apply
    // only if the run survived all the bad ones.
    e["at"] = 0.1;
    script.push_back(e);
  }
  script.push_back({{"at", 0.2}, {"store", {{"After", 1}}}});
  script.push_back({{"at", 0.2}, {"set", "Crate/Rigidbody.mass"}, {"value", 3}});
  e2e::Binary game;
  const fs::path file = game.work.WriteJson("script.json", script);
  const e2e::BinaryRun r = game.Run(kYard + " --seconds 0.5 --input " + file.string() +
                                    " --dump-store - --field Crate/Rigidbody.mass --dump-fields fields.json");
  ASSERT_EQ(r.code, 0) << r.err;
  for (const auto& b : bad) EXPECT_NE(r.err.find(b.mentions), std::string::npos) << b.mentions << "\n" << r.err;
  // Counting lines that begin with the tag catches what the search for each text cannot: a bad
  // event warned about twice, or a warning raised by one of the two good events. The comparison
  // adds 1 for a match and 0 otherwise.
  size_t warnings = 0;
  for (const std::string& line : Lines(r.err)) warnings += line.find("[warning] input script") == 0;
  EXPECT_EQ(warnings, std::size(bad)) << r.err;
  const json store = json::parse(r.out);
  EXPECT_FALSE(store.contains("Flag"));
  EXPECT_EQ(store["After"], 1);
  // JSON numbers compare by value across integer and float, so this holds whether the dump writes
  // 3 or 3.0.
  EXPECT_EQ(json::parse(skytest::ReadText(r.cwd / "fields.json"))["Crate/Rigidbody.mass"], 3.0);
}

}  // namespace
