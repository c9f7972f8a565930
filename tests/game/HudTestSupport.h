#pragma once

// A level scene with the shipped HUD prefab (and its mini-map icons), a hero, and helpers to look
// at panels, press the prefab's own buttons and hold keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeroTestSupport.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/PlayerController.h"
#include "levels/TaskManager.h"
#include "levels/UiManager.h"

namespace hudtest {

using nlohmann::json;

inline json ShippedPrefab(const std::string& name) {
  std::ifstream in(std::filesystem::path(SKY_FIXTURES) / ".." / ".." / "assets" / "prefabs" / "hud" / (name + ".json"));
  return json::parse(in);
}

// The HUD instance, with field overrides for the canvas' behaviours (e.g. TaskManager's ShowTask).
inline json HudInstance(json canvasComponents = json::array()) {
  json hud = {{"prefab", "LevelHud"}, {"id", "hud"}, {"name", "LevelHud"}};
  if (!canvasComponents.empty()) hud["overrides"] = {{{"path", "HudCanvas"}, {"components", canvasComponents}}};
  return hud;
}

class HudScene : public ::testing::Test {
 protected:
  HudScene() : w(RegisterGameTypes, {"Level1", "Level2", "Level5", "IntroLevel", "Main", "MenuNew", "LevelComplete"}) {
    for (const char* s : {"MenuNew", "LevelComplete"}) w.WriteScene(s, json::array());
    for (const char* p : {"LevelHud", "MapIconHealth", "MapIconKey", "MapIconDestination", "MapIconVehicle"})
      w.WritePrefab(p, ShippedPrefab(p));
    w.assets().WriteJson("animators/Player1Animator.json", herotest::HeroController());
    InstallGameSystems(w.engine());
    prefs().SetInt("SelectedChar", 1);
  }
  // Loads `scene` with the hero, the HUD and `extra` objects, and runs the set-ups.
  void Load(const std::string& scene = "Main", json canvasComponents = json::array(), json extra = json::array()) {
    json objects = json::array({herotest::Obj("Player", {0, 0, 0},
                                              {herotest::Comp("Animator", {{"controller", "Player1Animator"}}),
                                               herotest::Comp("PlayerController", {{"HealthOfThePlayer", 100}})}),
                                HudInstance(std::move(canvasComponents))});
    for (auto& o : extra) objects.push_back(o);
    w.WriteScene(scene, objects);
    ASSERT_TRUE(w.Load(scene)) << w.engine().scenes().lastError();
    w.Frames(1);
  }

  eng::GameObject& Get(const std::string& name) {
    eng::GameObject* go = w.world().FindAny(name);
    if (!go) throw std::runtime_error("no object " + name);
    return *go;
  }
  bool Shown(const std::string& name) { return Get(name).activeSelf(); }
  // Clicks the prefab's own button, so its wiring is what is tested. The button is found by its exact
  // name among the objects with a Button ("keyHelp1" closes "KeyHelp1").
  void Click(const std::string& button) {
    eng::Button* found = nullptr;
    for (const auto& go : w.world().objects())
      if (go->name() == button && go->GetComponent<eng::Button>()) found = go->GetComponent<eng::Button>();
    ASSERT_NE(found, nullptr) << "no button " << button;
    ASSERT_TRUE(found->gameObject().activeInHierarchy()) << button << " is hidden";
    found->Press();
  }
  void Key(eng::KeyCode key, bool down) { w.engine().input().FeedKey(key, down); }
  float TimeScale() { return w.engine().time().timeScale(); }
  int Int(const char* key) { return prefs().GetInt(key); }
  std::string TextOf(const std::string& name) { return Get(name).GetComponent<eng::Text>()->text(); }
  eng::PrefStore& prefs() { return w.engine().prefs(); }
  PlayerController& hero() { return *Get("Player").GetComponent<PlayerController>(); }
  UiManager& ui() { return *Get("HudCanvas").GetComponent<UiManager>(); }
  TaskManager& tasks() { return *Get("HudCanvas").GetComponent<TaskManager>(); }

  skytest::TestWorld w;
};

}  // namespace hudtest
