// Reading controller files: a well-formed file gives its parameters, layers, states and bones; each kind
// of mistake is refused with a message naming the controller and the problem.

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorError.h"
#include "AnimTestSupport.h"

using nlohmann::json;

TEST(AnimatorControllerFile, ReadsParametersLayersStatesAndBones) {
  const auto c = eng::AnimatorController::FromJson("Fighter", animtest::FighterController());
  EXPECT_EQ(c.parameters().size(), 5u);
  const int dead = c.FindParameter("DeadValue");
  // A missing parameter would give a negative index, which the cast below would turn into a huge
  // one; stop here instead.
  ASSERT_GE(dead, 0);
  EXPECT_EQ(c.parameters()[static_cast<size_t>(dead)].type, eng::AnimatorController::ParameterType::Int);
  ASSERT_EQ(c.layers().size(), 2u);
  EXPECT_EQ(c.layers()[1].defaultWeight, 0.f);
  // defaultState is an index into the layer's own states, resolved from the name in the file.
  EXPECT_EQ(c.layers()[0].states[static_cast<size_t>(c.layers()[0].defaultState)].name, "Grounded");
  EXPECT_EQ(c.FindLayerOfState("Carry"), 1);
  // FindState looks in one layer only, so Carry, which belongs to layer 1, is not found in layer
  // 0.
  EXPECT_EQ(c.FindState(0, "Carry"), -1);
  const auto& punch = c.layers()[0].states[static_cast<size_t>(c.FindState(0, "Punch"))];
  EXPECT_FLOAT_EQ(punch.length, 0.5f);
  EXPECT_FALSE(punch.loop);
  const auto& wait = c.layers()[0].states[static_cast<size_t>(c.FindState(0, "Wait"))];
  // Wait names no clip: its clip index is -1 and its length of 2 s comes from the state itself.
  EXPECT_EQ(wait.clip, -1);
  EXPECT_FLOAT_EQ(wait.length, 2.f);
  // Three clips animate this bone, yet it is listed once.
  EXPECT_EQ(c.bones(), std::vector<std::string>{"RightUpperArm"});
}

TEST(AnimatorControllerFile, MistakesAreRefusedWithTheirReason) {
  // Each case makes one edit to a valid controller and gives a fragment of the expected message,
  // so rewording the rest of the message does not break the test.
  struct Case {
    const char* label;
    std::function<void(json&)> spoil;
    const char* message;
  };
  // The indexes follow the order in FighterController. Two edits are easy to misread: setting key
  // 2's time to 0.1 puts it before key 1 at 0.25, and erasing hasExitTime from Hurt to Grounded
  // leaves its exitTime number behind, which does not count as an exit time by itself.
  const Case cases[] = {
      {"no layers", [](json& j) { j.erase("layers"); }, "missing \"layers\""},
      {"state names a missing clip", [](json& j) { j["layers"][0]["states"][1]["clip"] = "Nope"; }, "no clip \"Nope\""},
      {"transition to a missing state", [](json& j) { j["layers"][0]["transitions"][2]["to"] = "Nope"; },
       "no state \"Nope\""},
      {"condition on a missing parameter",
       [](json& j) { j["layers"][0]["transitions"][2]["conditions"][0]["parameter"] = "Nope"; },
       "no parameter \"Nope\""},
      {"if on an int", [](json& j) { j["layers"][0]["transitions"][0]["conditions"][0]["mode"] = "if"; },
       "does not fit"},
      {"equals on a float", [](json& j) { j["layers"][0]["transitions"][7]["conditions"][0]["mode"] = "equals"; },
       "does not fit"},
      {"unknown mode", [](json& j) { j["layers"][0]["transitions"][0]["conditions"][0]["mode"] = "sometimes"; },
       "unknown condition mode"},
      {"parameter twice",
       [](json& j) {
         // Turn already exists with the same type, so a repeated name is refused even when both
         // declarations agree.
         j["parameters"].push_back({{"name", "Turn"}, {"type", "float"}});
       },
       "declared twice"},
      {"unknown parameter kind", [](json& j) { j["parameters"][0]["type"] = "double"; }, "unknown parameter type"},
      {"blend over a bool", [](json& j) { j["layers"][0]["states"][0]["blend"]["parameter"] = "Crouch"; },
       "must be a float parameter"},
      {"key times go back", [](json& j) { j["clips"]["Punch"]["bones"]["RightUpperArm"]["rotation"][2][0] = 0.1; },
       "must not decrease"},
      {"transition that can never fire", [](json& j) { j["layers"][0]["transitions"][3].erase("hasExitTime"); },
       "needs conditions or an exit time"},
      {"default state missing", [](json& j) { j["layers"][1]["defaultState"] = "Nope"; }, "no default state"},
      {"state twice", [](json& j) { j["layers"][1]["states"][1]["name"] = "Empty"; }, "declared twice"},
      {"zero length", [](json& j) { j["clips"]["Hurt"]["length"] = 0; }, "length must be above 0"},
      {"loop as a string", [](json& j) { j["layers"][0]["states"][0]["loop"] = "yes"; }, "must be boolean"},
      {"weight as a string", [](json& j) { j["layers"][1]["weight"] = "half"; }, "must be number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh copy for each case, so one edit cannot cause the error expected from the next.
    json j = animtest::FighterController();
    c.spoil(j);
    try {
      eng::AnimatorController::FromJson("Spoilt", j);
      // Reached only when nothing was thrown. An exception of another type is not caught below,
      // and gtest then reports the whole test as failed.
      ADD_FAILURE() << "accepted";
    } catch (const eng::AnimatorError& e) {
      const std::string what = e.what();
      // The controller's name must appear in quotes, so that someone with many controller files
      // can tell which one is broken.
      EXPECT_NE(what.find("\"Spoilt\""), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}
