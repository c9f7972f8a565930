#pragma once

// Small fight scenes for the enemies: a hero ("Player" with the hero's controller and a test animator
// whose attack states hold), enemies with the shipped "EnemyAnimator", and a recorder for messages.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "HeroTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/PrefStore.h"
#include "support/ReadText.h"
#include "support/TestWorld.h"

namespace enemytest {

using herotest::Comp;
using herotest::Obj;
using nlohmann::json;

// Counts the "ThrowFunction" messages the hero object receives.
class ThrowRecorder : public eng::Behaviour {
 public:
  int throws = 0;
  void ThrowFunction() { ++throws; }
  static void Describe(eng::ClassBuilder<ThrowRecorder>& c) { c.Method("ThrowFunction", &ThrowRecorder::ThrowFunction); }
};

inline void RegisterWithRecorder(eng::TypeRegistry& r) {
  RegisterGameTypes(r);
  r.Add<ThrowRecorder>("ThrowRecorder");
}

inline json EnemyAnimatorJson() {
  const auto path = std::filesystem::path(SKY_FIXTURES) / ".." / ".." / "assets" / "animators" / "EnemyAnimator.json";
  return json::parse(skytest::ReadText(path));
}

// Scene values every enemy test starts from; a test overrides what it is about.
inline json EnemyFields(json extra = json::object()) {
  json f = {{"MaxHitsTaken", 2},
            {"TimeForEnemyPunchAttck", 1.8},
            {"TimeForEnemyKickAttck", 1.6},
            {"TimeForEnemyAttckWhenIdle1", 1.0},
            {"RandmNoOfAtckHands", 5},
            {"RandmNoOfAtckLegs", 5},
            {"HealthOfTheEnemy", 100},
            {"RandomNumForPunchOrKick", 0},
            {"TimeToMakePlayerRangeTrue", 2}};
  for (auto& [k, v] : extra.items()) f[k] = v;
  return f;
}

// An enemy root: kinematic body, capsule, the enemy animator, the behaviour (and an agent when asked).
inline json Enemy(const std::string& name, json position, const std::string& kind, json fields,
                  bool agent = false, json extra = json::object()) {
  json comps = {Comp("Rigidbody", {{"mass", 400}, {"isKinematic", true}, {"constraints", 126}}),
                Comp("CapsuleCollider", {{"radius", 0.3}, {"height", 1.8}, {"center", {0, 0.9, 0}}}),
                Comp("Animator", {{"controller", "EnemyAnimator"}})};
  if (agent) {
    comps.push_back(Comp("NavMeshAgent", {{"speed", 3.5}, {"acceleration", 14}, {"stoppingDistance", 0.7}, {"radius", 0.35}}));
    fields["navmesh"] = "#" + name;
  }
  comps.push_back(Comp(kind, fields));
  return Obj(name, position, comps, extra);
}

// A hero limb volume that tests hand to the enemies' contact handlers.
inline json LimbObj(const std::string& name, const std::string& tag) {
  return Obj(name, {0, -50, 0}, {Comp("BoxCollider", {{"isTrigger", true}})}, {{"tag", tag}});
}

class EnemyScene : public ::testing::Test {
 protected:
  EnemyScene() : w(RegisterWithRecorder, {"Main"}) {
    w.assets().WriteJson("animators/Player1Animator.json", herotest::HeroController(0.6f));
    w.assets().WriteJson("animators/EnemyAnimator.json", EnemyAnimatorJson());
    eng::InstallAnim(w.engine());
    eng::InstallPhysics(w.engine());
    eng::InstallNav(w.engine());
    prefs().SetInt("SelectedChar", 1);
  }

  // The hero stands at the origin facing +z; `objects` are added to the scene.
  void Load(const json& objects, json heroFields = json::object()) {
    json fields = {{"StaminaOfThePlayer", 10}, {"HealthOfThePlayer", 100}};
    for (auto& [k, v] : heroFields.items()) fields[k] = v;
    json scene = json::array({Obj("Player", {0, 0, 0},
                                  {Comp("Animator", {{"controller", "Player1Animator"}}),
                                   Comp("PlayerController", fields), Comp("ThrowRecorder")},
                                  {{"tag", "Player"}}),
                              LimbObj("Fist", "Hand"), LimbObj("Boot", "Leg"),
                              LimbObj("Fists", "Hands"), LimbObj("Boots", "Legs")});
    for (const auto& o : objects) scene.push_back(o);
    w.WriteScene("Main", scene);
    ASSERT_TRUE(w.Load("Main"));
    w.Frames(1);
  }

  eng::GameObject& Get(const std::string& name) { return herotest::Get(w, name); }
  template <class T>
  T& C(const std::string& name) {
    return herotest::Comp<T>(w, name);
  }
  eng::Animator& HeroAnimator() { return C<eng::Animator>("Player"); }
  // Puts the hero's base layer in `state` at once (its attack states hold at their end).
  void HeroIn(const std::string& state) {
    HeroAnimator().Play(state, 0);
    w.Frames(1);
  }
  std::string StateOf(const std::string& name) { return C<eng::Animator>(name).GetCurrentAnimatorStateInfo(0).name; }
  // The state being faded to, else the current one.
  std::string Showing(const std::string& name) {
    const eng::Animator& a = C<eng::Animator>(name);
    return a.IsInTransition(0) ? a.GetNextAnimatorStateInfo(0).name : a.GetCurrentAnimatorStateInfo(0).name;
  }
  eng::Collider& Limb(const std::string& name) { return *Get(name).GetComponent<eng::BoxCollider>(); }
  // The next draws of the engine's one random generator, without taking them.
  std::vector<int> NextDraws(std::vector<std::pair<int, int>> ranges) {
    eng::Random copy = w.engine().random();
    std::vector<int> out;
    for (auto [lo, hi] : ranges) out.push_back(copy.Range(lo, hi));
    return out;
  }
  eng::PrefStore& prefs() { return w.engine().prefs(); }

  skytest::TestWorld w;
};

}  // namespace enemytest
