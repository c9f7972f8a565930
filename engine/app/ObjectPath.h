#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
class World;

// Names every object uniquely for automation: the names from its root down, joined by "/". Among
// siblings (or roots) of one name, the first is plain and each later one carries its index among
// them counted from 0, so the second "Enemy" is "Enemy[1]".
class ObjectPath {
 public:
  using Visit = std::function<void(GameObject&, const std::string& path)>;
  // Every object, parents before their children, roots in creation order.
  static void ForEach(const World& world, const Visit& visit);
  // The object a full path names, or nullptr.
  static GameObject* Find(const World& world, std::string_view path);
  // A path needs resolving down the hierarchy, rather than being a plain object name.
  static bool IsPath(std::string_view text);

 private:
  static void Walk(const std::vector<GameObject*>& siblings, const std::string& prefix, const Visit& visit);
};

}  // namespace eng
