#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace eng {

class GameObject;
class World;

// The world's objects for automation, one JSON object per line, parents before children:
// {"path", "name", "tag", "layer", "active" (in the hierarchy), "components" (class names)}.
class ObjectDumper {
 public:
  static void Write(const World& world, std::ostream& out);
  static nlohmann::ordered_json Describe(const GameObject& go, const std::string& path);
};

}  // namespace eng
