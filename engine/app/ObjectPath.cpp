/*
 * Turns objects into path strings and path strings back into objects. ForEach walks the hierarchy
 * depth first and builds each path as it descends; Find cuts a path at its slashes and picks one
 * sibling per step. Both directions take their sibling lists from Siblings and count equal names
 * in that order, so reordering same-named siblings changes which object a path names.
 */
#include "engine/app/ObjectPath.h"

#include <charconv>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

namespace {

// Roots in creation order, or a parent's children in their order.
std::vector<GameObject*> Siblings(const World& world, const Transform* parent) {
  std::vector<GameObject*> out;
  if (parent) {
    for (Transform* c : parent->children()) out.push_back(&c->gameObject());
    return out;
  }
  for (const auto& go : world.objects())
    if (!go->transform().parent()) out.push_back(go.get());
  return out;
}

struct Step {
  std::string_view name;
  int index = 0;
};

// "Name" or "Name[k]"; a malformed index reads as part of the name.
Step ParseStep(std::string_view text) {
  if (text.size() < 4 || text.back() != ']') return {text};
  const size_t open = text.rfind('[');
  if (open == std::string_view::npos || open == 0) return {text};
  // For "Enemy[12]" open is 5 and the size 9, which leaves two characters, "12".
  const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
  int index = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // Refuses trailing characters, overflow and "[0]": the first sibling's path is plain, so
  // "Enemy[0]" is taken as a literal name.
  if (ec != std::errc() || end != digits.data() + digits.size() || index < 1) return {text};
  return {text.substr(0, open), index};
}

GameObject* Pick(const std::vector<GameObject*>& siblings, const Step& step) {
  int seen = 0;
  // The count moves on a name match alone, since && skips the increment otherwise.
  for (GameObject* go : siblings)
    if (go->name() == step.name && seen++ == step.index) return go;
  return nullptr;
}

}  // namespace

void ObjectPath::Walk(const std::vector<GameObject*>& siblings, const std::string& prefix, const Visit& visit) {
  // The keys are views of the names, so a visitor must not rename these siblings during the walk.
  std::map<std::string_view, int> seen;
  for (GameObject* go : siblings) {
    const int before = seen[go->name()]++;
    const std::string path = prefix + (before == 0 ? go->name() : go->name() + "[" + std::to_string(before) + "]");
    visit(*go, path);
    Walk(Siblings(go->world(), &go->transform()), path + "/", visit);
  }
}

void ObjectPath::ForEach(const World& world, const Visit& visit) { Walk(Siblings(world, nullptr), "", visit); }

GameObject* ObjectPath::Find(const World& world, std::string_view path) {
  GameObject* at = nullptr;
  // A trailing slash leaves an empty rest after the last match, so "A/" finds nothing, as does an
  // empty path.
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const Step step = ParseStep(path.substr(0, slash));
    at = Pick(Siblings(world, at ? &at->transform() : nullptr), step);
    if (!at || slash == std::string_view::npos) return at;
    path.remove_prefix(slash + 1);
  }
  return nullptr;
}

bool ObjectPath::IsPath(std::string_view text) {
  return text.find('/') != std::string_view::npos || ParseStep(text).index > 0;
}

}  // namespace eng
