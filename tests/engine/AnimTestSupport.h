/*
 * Builds, in code, the controllers and the scene that the animator tests run on. The JSON helpers
 * describe a fighter controller, a second one to swap to, and an object with a short arm skeleton;
 * Fixture writes them into a test world, loads the scene and keeps pointers to the fighter and its
 * animator. The small behaviours record whether root motion reached them, and Register makes them
 * known by name so that scene JSON can ask for them. Tests depend on the exact lengths, speeds and
 * thresholds here, and some reach into the controller by array position.
 */
#pragma once

// Shared fixture for the animator tests: a small fighter controller and a scene with one animated object.

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "support/TestWorld.h"

namespace animtest {

using nlohmann::json;

// One keyframe as [time, [x, y, z]]. The time is in seconds within the clip and the rotation in
// degrees, so a 0.5 s clip ends with a key at 0.5.
inline json Key(float t, float x, float y, float z) { return json::array({t, {x, y, z}}); }

// Base layer: a ground blend, a punch, a hurt reaction, death, crouch and sprint; an upper layer that
// raises the right arm; every condition mode appears once.
inline json FighterController() {
  // Only Run, Punch and ArmUp move a bone, and it is the same one, RightUpperArm; the others
  // matter for their timing or root motion. Sprint's velocity of 8 gives 4 units in half a second,
  // the distance the root motion tests expect.
  json clips = {
      {"Idle", {{"length", 1.0}, {"loop", true}}},
      {"Run",
       {{"length", 1.0},
        {"loop", true},
        {"bones", {{"RightUpperArm", {{"rotation", {Key(0, 0, 0, 0), Key(0.5f, 30, 0, 0), Key(1, 0, 0, 0)}}}}}}}},
      {"Punch",
       {{"length", 0.5},
        {"bones", {{"RightUpperArm", {{"rotation", {Key(0, 0, 0, 0), Key(0.25f, -90, 0, 0), Key(0.5f, 0, 0, 0)}}}}}}}},
      {"Hurt", {{"length", 0.4}}},
      {"Death", {{"length", 1.0}, {"velocity", {0, 0, -1}}}},
      {"Crouch", {{"length", 1.0}, {"loop", true}}},
      {"Sprint", {{"length", 0.5}, {"loop", true}, {"velocity", {0, 0, 8}}}},
      {"Spin", {{"length", 1.0}, {"loop", true}, {"turnSpeed", 90}}},
      {"ArmUp", {{"length", 1.0}, {"loop", true}, {"bones", {{"RightUpperArm", {{"rotation", {Key(0, 0, 0, 180)}}}}}}}},
      {"Empty", {{"length", 1.0}, {"loop", true}}}};
  // The controller file tests address states and transitions by index: states[1] is Punch,
  // transitions[2] is Grounded to Hurt, transitions[3] is Hurt to Grounded and transitions[7] is
  // Grounded to Sprint. Add new entries at the end, or those tests will spoil the wrong one.
  // Sprint falls back to Grounded when Forward is below 1.5, so a test that wants to stay in it
  // must raise Forward first.
  json base = {
      {"name", "Base Layer"},
      {"defaultState", "Grounded"},
      {"states",
       {{{"name", "Grounded"},
         {"blend",
          {{"parameter", "Forward"},
           {"clips", {{0, "Idle"}, {1, "Run"}}},
           {"forwardSpeed", 4},
           {"turnParameter", "Turn"},
           {"turnSpeed", 90}}}},
        {{"name", "Punch"}, {"clip", "Punch"}},
        {{"name", "Hurt"}, {"clip", "Hurt"}},
        {{"name", "Dead"}, {"clip", "Death"}},
        {{"name", "Crouching"}, {"clip", "Crouch"}},
        {{"name", "Sprint"}, {"clip", "Sprint"}},
        {{"name", "Spin"}, {"clip", "Spin"}},
        {{"name", "Wait"}, {"length", 2.0}, {"loop", false}}}},
      {"transitions",
       {{{"from", "AnyState"},
         {"to", "Dead"},
         {"conditions", {{{"parameter", "DeadValue"}, {"mode", "equals"}, {"threshold", 1}}}}},
        {{"from", "Dead"},
         {"to", "Grounded"},
         {"conditions", {{{"parameter", "DeadValue"}, {"mode", "notEqual"}, {"threshold", 1}}}}},
        {{"from", "Grounded"},
         {"to", "Hurt"},
         {"duration", 0.1},
         {"conditions", {{{"parameter", "Hit"}, {"mode", "if"}}}}},
        {{"from", "Hurt"}, {"to", "Grounded"}, {"hasExitTime", true}, {"exitTime", 1.0}},
        {{"from", "Punch"}, {"to", "Grounded"}, {"hasExitTime", true}, {"exitTime", 1.0}},
        {{"from", "Grounded"}, {"to", "Crouching"}, {"conditions", {{{"parameter", "Crouch"}, {"mode", "if"}}}}},
        {{"from", "Crouching"}, {"to", "Grounded"}, {"conditions", {{{"parameter", "Crouch"}, {"mode", "ifNot"}}}}},
        {{"from", "Grounded"},
         {"to", "Sprint"},
         {"conditions", {{{"parameter", "Forward"}, {"mode", "greater"}, {"threshold", 1.5}}}}},
        {{"from", "Sprint"},
         {"to", "Grounded"},
         {"conditions", {{{"parameter", "Forward"}, {"mode", "less"}, {"threshold", 1.5}}}}},
        {{"from", "Spin"},
         {"to", "Grounded"},
         {"hasExitTime", true},
         {"exitTime", 0.5},
         {"conditions", {{{"parameter", "Crouch"}, {"mode", "if"}}}}}}}};
  // With weight 0 this layer has no effect on the pose until a test raises it. Carry holds one
  // key, a constant 180 degree roll, so the blended angle depends on the layer weight alone and
  // not on the time.
  json upper = {{"name", "Upper"},
                {"weight", 0.0},
                {"defaultState", "Empty"},
                {"states", {{{"name", "Empty"}, {"clip", "Empty"}}, {{"name", "Carry"}, {"clip", "ArmUp"}}}}};
  // DeadValue must not start at 1, or the any-state transition would send each fighter to Dead on
  // its first step.
  return {{"parameters",
           {{{"name", "Forward"}, {"type", "float"}},
            {{"name", "Turn"}, {"type", "float"}},
            {{"name", "Crouch"}, {"type", "bool"}},
            {{"name", "Hit"}, {"type", "trigger"}},
            {{"name", "DeadValue"}, {"type", "int"}, {"default", 0}}}},
          {"clips", clips},
          {"layers", {base, upper}}};
}

// Another controller for swaps: shares "Forward" and "DeadValue", adds "Extra".
inline json OtherController() {
  // Leaves out Crouch, so swapping through this controller shows what happens to a value that has
  // no matching name. No default state is named; its single state is the one that starts.
  return {{"parameters",
           {{{"name", "Forward"}, {"type", "float"}},
            {{"name", "DeadValue"}, {"type", "int"}},
            {{"name", "Extra"}, {"type", "int"}, {"default", 7}}}},
          {"layers", {{{"name", "Base Layer"}, {"states", {{{"name", "Stand"}, {"length", 1.0}, {"loop", true}}}}}}}};
}

// Reads this step's root motion, so the animator leaves the transform alone.
class RootMotionSink : public eng::Behaviour {
 public:
  glm::vec3 moved{0.f};
  int calls = 0;
  void OnAnimatorMove() override {
    ++calls;
    // Reading deltaPosition is what claims the motion. An override that does not read it, like the
    // watcher below, leaves the animator to move the object.
    moved += GetAnimator()->deltaPosition();
  }
  // Looks on the same object, so the sink has to sit next to the Animator.
  eng::Animator* GetAnimator() const { return gameObject().GetComponent<eng::Animator>(); }
};

// Inherits the override, so it is called as well.
class DerivedRootMotionSink : public RootMotionSink {};

// Overrides OnAnimatorMove but leaves the motion alone, so the animator still applies it.
class RootMotionWatcher : public eng::Behaviour {
 public:
  int calls = 0;
  void OnAnimatorMove() override { ++calls; }
};

// Has every other tick but not OnAnimatorMove.
class NoRootMotionHook : public eng::Behaviour {
 public:
  int updates = 0;
  // Overriding another callback must not be mistaken for a root motion hook.
  void Update() override { ++updates; }
};

// These strings are what scene JSON gives as a component's "type". The derived sink needs its own
// entry, because the hook flag is worked out for each registered class.
inline void Register(eng::TypeRegistry& r) {
  eng::RegisterAnimTypes(r);
  r.Add<RootMotionSink>("RootMotionSink");
  r.Add<DerivedRootMotionSink>("DerivedRootMotionSink");
  r.Add<RootMotionWatcher>("RootMotionWatcher");
  r.Add<NoRootMotionHook>("NoRootMotionHook");
}

inline json Bone(const std::string& name, json children = json::array()) {
  return {{"name", name}, {"children", children}};
}

// One fighter with a right arm bone; extra components go on the fighter.
inline json FighterObject(json animatorFields, json extraComponents = json::array()) {
  // The animator's settings go under "fields", while extra components are appended exactly as
  // given, so a caller can put keys such as "enabled" beside their "type".
  json components = json::array({{{"type", "Animator"}, {"fields", animatorFields}}});
  for (auto& c : extraComponents) components.push_back(c);
  return {{"id", "fighter"},
          {"name", "Fighter"},
          {"components", components},
          {"children", {Bone("Chest", {Bone("RightUpperArm", {Bone("RightHand")})})}}};
}

class Fixture {
 public:
  // Both controllers are written before the scene loads, because an animator that names an unknown
  // controller makes the load fail. Fields passed in replace the default as a whole, so a test
  // that sets only a speed must still name the controller.
  explicit Fixture(json animatorFields = {{"controller", "Fighter"}}, json extra = json::array()) : w(Register) {
    w.assets().WriteJson("animators/Fighter.json", FighterController());
    w.assets().WriteJson("animators/Other.json", OtherController());
    eng::InstallAnim(w.engine());
    w.WriteScene("Main", json::array({FighterObject(std::move(animatorFields), std::move(extra))}));
    // Stored for the test to assert, since gtest's fatal assertions cannot be used in a
    // constructor.
    loaded = w.Load("Main");
    go = w.world().Find("Fighter");
    animator = go ? go->GetComponent<eng::Animator>() : nullptr;
  }
  // During a fade this is still the source state; the target shows up in GetNextAnimatorStateInfo.
  // The animator is used unchecked, so the scene must have loaded.
  std::string Current(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }
  float Normalized(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

  skytest::TestWorld w;
  bool loaded = false;
  eng::GameObject* go = nullptr;
  eng::Animator* animator = nullptr;
};

}  // namespace animtest
