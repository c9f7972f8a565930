/*
 * Lets a screen test write one scene, press its buttons by message, and read back the labels,
 * preferences and active scene. ScreenWorld first writes an empty scene for each name in
 * Destinations, so that a button which changes scene has somewhere to go; Load then replaces just
 * "Screen". Loading::LevelToLoad outlives any one world, so it is cleared on construction and
 * again on destruction to keep tests from affecting each other.
 */
#pragma once

// A throwaway game engine for the screen tests: every scene the screens load exists (empty), the
// scene under test is written by the test, and objects are built with a few small helpers.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "support/SceneJson.h"
#include "engine/ui/Text.h"
#include "state/Loading.h"
#include "support/TestWorld.h"

namespace screentest {

using nlohmann::json;

inline const std::vector<std::string>& Destinations() {
  static const std::vector<std::string> names = {
      "Screen",  "Menu",   "MenuNew", "CharSel",        "CharSetUp",  "LevelSelectionNew", "LevelSelection",
      "Loading", "Kidnap1", "Kidnap2", "AllPopUpScene", "IntroLevel", "Level1",            "Level5"};
  return names;
}

using skytest::Comp;
using skytest::Obj;
inline json Label(const std::string& id, const std::string& text = "", bool active = true) {
  return Obj(id, json::array({Comp("Text", {{"text", text}})}), active);
}
// Numbers start at 1: Refs("Slot", 2) gives "#Slot1" and "#Slot2", and a count of 0 gives an empty
// list.
inline json Refs(const std::string& prefix, int count) {
  json list = json::array();
  for (int i = 1; i <= count; ++i) list.push_back("#" + prefix + std::to_string(i));
  return list;
}

class ScreenWorld {
 public:
  ScreenWorld() : w_(RegisterGameTypes, Destinations()) {
    for (const std::string& s : Destinations()) w_.WriteScene(s, json::array());
    InstallGameSystems(w_.engine());
    Loading::LevelToLoad.clear();
  }
  ~ScreenWorld() { Loading::LevelToLoad.clear(); }

  void Load(const json& objects) {
    w_.WriteScene("Screen", objects);
    // A failed assertion here leaves Load but not the test that called it.
    ASSERT_TRUE(w_.Load("Screen"));
  }
  eng::PrefStore& prefs() { return w_.engine().prefs(); }
  eng::GameObject* Find(const std::string& name) { return w_.world().Find(name); }
  bool IsActive(const std::string& name) {
    eng::GameObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  std::string TextOf(const std::string& name) {
    eng::GameObject* o = Find(name);
    eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  // Calls a button handler of the behaviour on the named object.
  void Press(const std::string& object, const std::string& method, const std::string& button) {
    ASSERT_NE(Find(object), nullptr) << object;
    // Exactly one behaviour has to take the message, so a misspelt method name fails here instead
    // of passing unnoticed.
    ASSERT_EQ(Find(object)->SendMessage(method, button), 1) << method;
  }
  std::string Active() { return w_.engine().scenes().GetActiveScene().name; }
  void Frames(int n) { w_.Frames(n); }
  void Seconds(double s) { w_.Seconds(s); }
  skytest::TestWorld& world() { return w_; }

 private:
  skytest::TestWorld w_;
};

}  // namespace screentest
