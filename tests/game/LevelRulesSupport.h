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
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/PrefStore.h"
#include "support/SceneJson.h"

namespace rulestest {

using nlohmann::json;

using skytest::Comp;
using skytest::Obj;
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

// Answers the intro checker's call by name, standing in for the intro's lesson overlays.
class WellDoneRecorder : public eng::Behaviour {
 public:
  int calls = 0;
  void CallWellDone() { ++calls; }
  static void Describe(eng::ClassBuilder<WellDoneRecorder>& c) { c.Method("CallWellDone", &WellDoneRecorder::CallWellDone); }
};

inline void RegisterWithRecorder(eng::TypeRegistry& r) {
  RegisterGameTypes(r);
  r.Add<WellDoneRecorder>("WellDoneRecorder");
}

class LevelWorld {
 public:
  LevelWorld() : w(RegisterWithRecorder, LevelScenes()) {
    for (const std::string& n : LevelScenes()) w.WriteScene(n, json::array());
    InstallGameSystems(w.engine());
    prefs().SetInt("SoundBool", 1);
    EnemyController::NoOfEnemiesDead = 0;
  }
  ~LevelWorld() { EnemyController::NoOfEnemiesDead = 0; }

  // Loads `objects` as the scene `name`, with a sound controller that carries `clips`; runs set-up.
  // Enemies sleep (their controllers disabled): the rules only look at their health and presence.
  void Load(const std::string& name, json objects, json clips = json::object()) {
    objects.push_back(skytest::SoundObject(clips));
    w.WriteScene(name, objects);
    ASSERT_TRUE(w.Load(name)) << w.engine().scenes().lastError();
    for (auto* e : Enemies()) e->setEnabled(false);
    w.Frames(1);
    audio().ClearPlayLog();
  }
  std::vector<EnemyController*> Enemies() {
    std::vector<EnemyController*> out;
    for (const auto& o : w.world().objects())
      if (auto* e = o->GetComponent<EnemyController>()) out.push_back(e);
    return out;
  }
  eng::GameObject& Get(const std::string& name) { return w.Get(name); }
  template <class T>
  T& C(const std::string& name) {
    return w.C<T>(name);
  }
  bool Active(const std::string& name) { return Get(name).activeInHierarchy(); }
  void SetActive(const std::string& name, bool on) { Get(name).SetActive(on); }
  // Removes an enemy's controller the way a death does 2 s later (gone at the end of the first
  // frame), then gives the rules their frame.
  void Defeat(const std::string& name) {
    w.world().Destroy(C<EnemyController>(name));
    w.Frames(2);
  }
  void Frames(int n) { w.Frames(n); }
  void Seconds(double t) { w.Seconds(t); }
  float TimeScale() { return w.engine().time().timeScale(); }
  std::string Scene() { return w.engine().scenes().GetActiveScene().name; }
  eng::PrefStore& prefs() { return w.engine().prefs(); }
  eng::AudioSystem& audio() { return *w.engine().GetSystem<eng::AudioSystem>(); }
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const auto& r : audio().playLog())
      if (r.oneShot) out.push_back(r.clip);
    return out;
  }

  skytest::TestWorld w;
};

}  // namespace rulestest
