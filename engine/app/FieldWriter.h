#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class Engine;
class GameObject;

// Sets a field by the paths FieldDumper reads: "OBJECT/Component.Field" for any reflected field,
// the built-ins Transform.position / localPosition / eulerAngles / localEulerAngles / localScale
// and GameObject.activeSelf, or "Class::StaticField". Values are read as a scene file's are.
// A moved object with a body takes its new pose at the next physics step.
class FieldWriter {
 public:
  // Empty when the value was set; otherwise what was wrong (nothing is changed then).
  static std::string Write(Engine& engine, const std::string& path, const nlohmann::json& value);

 private:
  static std::string WriteStatic(Engine& engine, const std::string& path, size_t colons, const nlohmann::json& value);
  static std::string WriteBuiltIn(GameObject& go, const std::string& component, const std::string& field,
                                  const nlohmann::json& value);
};

}  // namespace eng
