/*
 * Builds scene objects and an animator controller as JSON, and fetches live objects and components
 * back once a test world has loaded them. Obj and the component builder describe a scene,
 * HeroController supplies the animator file it refers to, and Get and the templated Comp are for
 * use after loading. Both lookups throw on a miss, which GoogleTest reports as a failure.
 */
#pragma once

// Small scenes for the hero's behaviours: objects by name, and a hero animator controller with the
// states and parameters the hero code asks for.

#include <nlohmann/json.hpp>
#include <string>

#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/SceneJson.h"
#include "support/TestWorld.h"

namespace herotest {

using nlohmann::json;

inline json Obj(const std::string& name, json position = {0, 0, 0}, json components = json::array(),
                json extra = json::object()) {
  json o = {{"id", name}, {"name", name}, {"transform", {{"position", position}}}, {"components", components}};
  // Whole top-level keys are added or replaced, not merged: {"tag": "LiftableObj"} adds a tag,
  // while a "transform" would drop the position.
  for (auto& [k, v] : extra.items()) o[k] = v;
  return o;
}

using skytest::Comp;

// Grounded loops (1 s); every attack and reaction is a held, non-looping clip of `attackLength`.
inline json HeroController(float attackLength = 0.4f) {
  json states = json::array({{{"name", "Grounded"}, {"length", 1.0}, {"loop", true}}});
  auto add = [&](const std::string& name) {
    states.push_back({{"name", name}, {"length", attackLength}, {"loop", false}});
  };
  for (int i = 1; i <= 5; ++i) add("Punch" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) add("Kick" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) add("HitResponce" + std::to_string(i));
  add("SuperPower");
  json params = json::array();
  for (const char* f : {"Forward", "Turn", "Jump"}) params.push_back({{"name", f}, {"type", "float"}});
  for (const char* b : {"Crouch", "OnGround"}) params.push_back({{"name", b}, {"type", "bool"}});
  for (const char* i : {"DeadValue", "LiftValue", "TestForLift"}) params.push_back({{"name", i}, {"type", "int"}});
  // Starts at weight 0, so this layer does not affect the pose until something raises it.
  json carry = {{"name", "Carry"},
                {"weight", 0.0},
                {"defaultState", "Empty"},
                {"states", {{{"name", "Empty"}, {"length", 1.0}, {"loop", true}}}}};
  return {{"parameters", params},
          {"layers", {{{"name", "Base Layer"}, {"defaultState", "Grounded"}, {"states", states}}, carry}}};
}

inline eng::GameObject& Get(skytest::TestWorld& w, const std::string& name) {
  eng::GameObject* go = w.world().Find(name);
  if (!go) throw std::runtime_error("no object " + name);
  return *go;
}

// Shares its name with the JSON builder above; writing the type, as in Comp<T>(w, name), selects
// this one.
template <class T>
T& Comp(skytest::TestWorld& w, const std::string& name) {
  T* c = Get(w, name).GetComponent<T>();
  if (!c) throw std::runtime_error("no component on " + name);
  return *c;
}

}  // namespace herotest
