#pragma once

// Small level scenes for the level rules and mission triggers: a scene named as the rules expect,
// the sound controller, the game's classes, and helpers that read what a test is about.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SoundFixture.h"
#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"

namespace rulestest {

using nlohmann::json;

inline json Comp(const std::string& type, json fields = json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}
inline json Obj(const std::string& id, json components = json::array(), bool active = true,
                json children = json::array()) {
  return {{"id", id},
          {"name", id},
          {"active", active},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}
// An enemy whose controller sleeps (disabled): the rules only look at whether it is there.
inline json SleepingEnemy(const std::string& id, float health = 100.f, bool active = true) {
  return Obj(id, json::array({Comp("EnemyController", {{"HealthOfTheEnemy", health}})}), active);
}

inline const std::vector<std::string>& LevelScenes() {
  static const std::vector<std::string> names = {
      "Level1",  "Level2",          "Level3",          "Level4",    "Level7",        "Level9",    "Level11",
      "Level13", "Level17",         "AssistantLevel1", "AssistantLevel2", "AssistantLevel3", "BossLevel",
      "IntroLevel", "LevelComplete", "LevelFail"};
  return names;
}

class LevelWorld {
 public:
  LevelWorld() : s(LevelScenes()) {
    for (const std::string& n : LevelScenes()) s.w.WriteScene(n, json::array());
    eng::InstallTweens(s.w.engine());
    s.Switches(1, 1);
    EnemyController::NoOfEnemiesDead = 0;
  }
  ~LevelWorld() { EnemyController::NoOfEnemiesDead = 0; }

  // Loads `objects` as the scene `name`, with a sound controller that carries `clips`; runs set-up.
  void Load(const std::string& name, json objects, json clips = json::object()) {
    objects.push_back(skytest::SoundObject(clips));
    s.w.WriteScene(name, objects);
    ASSERT_TRUE(s.w.Load(name)) << s.w.engine().scenes().lastError();
    for (auto* e : Enemies()) e->setEnabled(false);
    s.w.Frames(1);
    s.audio().ClearPlayLog();
  }
  std::vector<EnemyController*> Enemies() {
    std::vector<EnemyController*> out;
    for (const auto& o : s.w.world().objects())
      if (auto* e = o->GetComponent<EnemyController>()) out.push_back(e);
    return out;
  }
  eng::GameObject& Get(const std::string& name) {
    eng::GameObject* o = s.w.world().FindAny(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  template <class T>
  T& C(const std::string& name) {
    T* c = Get(name).GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + name);
    return *c;
  }
  bool Active(const std::string& name) { return Get(name).activeInHierarchy(); }
  void SetActive(const std::string& name, bool on) { Get(name).SetActive(on); }
  // Removes an enemy's controller the way a death does 2 s later (gone at the end of the first
  // frame), then gives the rules their frame.
  void Defeat(const std::string& name) {
    s.w.world().Destroy(C<EnemyController>(name));
    s.w.Frames(2);
  }
  void Frames(int n) { s.w.Frames(n); }
  void Seconds(double t) { s.w.Seconds(t); }
  float TimeScale() { return s.w.engine().time().timeScale(); }
  std::string Scene() { return s.w.engine().scenes().GetActiveScene().name; }
  eng::PrefStore& prefs() { return s.prefs(); }
  std::vector<std::string> Sounds() { return s.Played(true); }

  skytest::SoundWorld s;
};

}  // namespace rulestest
