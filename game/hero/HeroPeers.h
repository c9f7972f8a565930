#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace eng {
class Component;
class GameObject;
}  // namespace eng

// The hero reaches the enemy and vehicle behaviours of other subsystems by class and field name,
// through the reflection tables, so it builds and runs whether or not those classes are registered.
class HeroPeers {
 public:
  static eng::Component* Find(const eng::GameObject& go, std::string_view type);
  // Adds a component of the named class when the object has none; nullptr when the class is unknown.
  static eng::Component* Ensure(eng::GameObject& go, std::string_view type);
  // A numeric field's value, or `fallback` when there is no such field.
  static float Number(const eng::Component* c, std::string_view field, float fallback = 0.f);
  // Writes a plain (number, bool, string) field; false when there is no such field.
  static bool Set(eng::Component* c, std::string_view field, const nlohmann::json& value);
};
