#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Engine;
class GameObject;

// Reads reflected fields by path for automation: "OBJECT/Component.Field" ("*" = the first object
// carrying that component; OBJECT may be a hierarchy path "Root/Child"), or "Class::StaticField".
// "Transform" and "GameObject" name the built-in parts of every object. Missing pieces read null.
class FieldDumper {
 public:
  static nlohmann::json Read(Engine& engine, const std::string& path);
  static nlohmann::json ReadAll(Engine& engine, const std::vector<std::string>& paths);
  // The object a path's OBJECT part names (active first, then any), or nullptr.
  static GameObject* FindObject(Engine& engine, const std::string& objectPath, const std::string& component);

 private:
  static nlohmann::json ReadBuiltIn(GameObject& go, const std::string& component, const std::string& field);
};

}  // namespace eng
