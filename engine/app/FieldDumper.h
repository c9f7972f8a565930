#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Engine;
class GameObject;

// Reads reflected fields by path for automation: "OBJECT/Component.Field" ("*" = the first object
// carrying that component; OBJECT is an object's name or its path as ObjectPath writes it,
// "Enemies/Enemy[2]"), or "Class::StaticField".
// "Transform" and "GameObject" name the built-in parts of every object. Missing pieces read null.
class FieldDumper {
 public:
  static nlohmann::json Read(Engine& engine, const std::string& path);
  static nlohmann::json ReadAll(Engine& engine, const std::vector<std::string>& paths);
  // The object a path's OBJECT part names, or nullptr: a path down the hierarchy exactly, a plain
  // name the first active object of that name, then any.
  static GameObject* FindObject(Engine& engine, const std::string& objectPath, const std::string& component);

 private:
  static nlohmann::json ReadBuiltIn(GameObject& go, const std::string& component, const std::string& field);
};

}  // namespace eng
