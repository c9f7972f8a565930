#pragma once

// Small level scenes for the destructible vehicles: a scene named as the rule expects, the rules
// object "GameManager" with its two task marker pairs, simple effect prefabs, and hand-made contacts.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "GameTypes.h"
#include "HeroTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/store/PrefStore.h"
#include "levels/GameManagerScript.h"
#include "support/ReadText.h"
#include "support/TestWorld.h"

namespace vehicletest {

using herotest::Comp;
using herotest::Obj;
using nlohmann::json;

inline json Inactive(json o) {
  o["active"] = false;
  return o;
}

// "GameManager" with its marker pairs: the open markers shown, the done markers hidden.
inline json Rules() {
  return json::array({Obj("GameManager", {0, 0, 0},
                          {Comp("GameManagerScript", {{"LockObj", "#Lock1"},
                                                      {"UnLockObj", "#UnLock1"},
                                                      {"LockObj2", "#Lock2"},
                                                      {"UnLockObj2", "#UnLock2"}})}),
                      Obj("Lock1"), Inactive(Obj("UnLock1")), Obj("Lock2"), Inactive(Obj("UnLock2"))});
}

class LevelScene : public ::testing::Test {
 protected:
  explicit LevelScene(const std::string& scene) : scene_(scene), w(RegisterGameTypes, {scene}) {
    for (const char* effect : {"Smoke", "Explosion", "RoadCrack"}) w.WritePrefab(effect, Obj(effect));
  }

  void Load(const json& objects) {
    json all = Rules();
    for (const auto& o : objects) all.push_back(o);
    w.WriteScene(scene_, all);
    ASSERT_TRUE(w.Load(scene_)) << w.engine().scenes().lastError();
    w.Frames(1);
  }

  // Inactive objects too.
  eng::GameObject& Get(const std::string& name) { return w.Get(name); }
  template <class T>
  T& C(const std::string& name) {
    return w.C<T>(name);
  }
  bool Active(const std::string& name) { return Get(name).activeInHierarchy(); }
  // The first marker pair (or the second) shows its task done.
  bool FirstDone() { return !Active("Lock1") && Active("UnLock1"); }
  bool SecondDone() { return !Active("Lock2") && Active("UnLock2"); }
  int Tasks() { return C<GameManagerScript>("GameManager").NoOfTasksCompleted; }
  eng::PrefStore& prefs() { return w.engine().prefs(); }

  // The shipped car, its explosion and the effects they are built from, in place of the stand-ins.
  void UseShippedPrefabs() {
    for (const char* stub : {"Smoke", "Explosion", "RoadCrack"})
      std::filesystem::remove(w.assets().path() / "prefabs" / (std::string(stub) + ".json"));
    const auto shipped = std::filesystem::path(SKY_FIXTURES) / ".." / ".." / "assets" / "prefabs";
    for (const char* name : {"traffic/DestructibleCar", "effects/CarExplosion", "effects/Explosion",
                             "effects/WreckFire", "effects/RoadCrack", "effects/Oildrum", "effects/Smoke"})
      w.assets().Write(std::string("prefabs/") + name + ".json",
                       skytest::ReadText(shipped / (std::string(name) + ".json")));
  }

  // A solid contact as the physics delivers it to `receiver`, from `other`.
  static eng::Collision Contact(eng::GameObject& other, glm::vec3 point, glm::vec3 normal = {0, 0, 1},
                                glm::vec3 relativeVelocity = {0, 0, 10}) {
    eng::Collision c;
    c.gameObject = &other;
    c.transform = &other.transform();
    c.relativeVelocity = relativeVelocity;
    eng::ContactPoint p;
    p.point = point;
    p.normal = normal;
    c.contacts.push_back(p);
    return c;
  }

  std::string scene_;
  skytest::TestWorld w;
};

}  // namespace vehicletest
