/*
 * Turns a scene or object tree in JSON into live objects in the world. Build first expands every
 * prefab instance into plain trees, then creates objects depth first, then runs the deferred
 * fixups that connect references, and only then finishes construction. The members object_,
 * component_, field_ and prefabFile_ track the current position so that Where can name it in
 * errors, and they must be kept up to date while objects are created. If any stage after expansion
 * fails, the roots made so far are discarded and the error is passed on as a SceneError.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/math/Euler.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"

namespace eng {

using nlohmann::json;

namespace {

const std::set<std::string> kObjectKeys = {"id", "name", "tag", "layer", "active", "transform", "components", "children"};
const std::set<std::string> kInstanceKeys = {"prefab", "id",        "name",     "tag",      "layer",
                                             "active", "transform", "components", "children", "overrides"};
// An override has neither an id nor children: it changes an object the prefab already has.
const std::set<std::string> kOverrideKeys = {"path", "name", "tag", "layer", "active", "transform", "components"};

// Unknown keys are errors, so a misspelt key stops the load instead of being ignored.
void CheckKeys(const json& j, const std::set<std::string>& allowed, const std::string& what) {
  if (!j.is_object()) throw SceneError(what + " must be a JSON object");
  for (const auto& [k, v] : j.items())
    if (!allowed.count(k)) throw SceneError(what + ": unknown key \"" + k + "\"");
}

// The prefab being opened counts too: a chain of 16 loads, a 17th throws.
constexpr size_t kMaxPrefabDepth = 16;
// Set by the expansion on each instance root: the prefab file its objects come from, for messages;
// null on the children an instance adds, which come from the file the instance is written in. No
// file can hold it: every object key is checked before expansion.
constexpr const char* kSourceKey = "~source";

// "Car > Wheel > Car": the prefabs an expansion went through.
std::string Chain(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " > ") + n;
  return out;
}

// Falls back from the name to the prefab name, then to "GameObject". Expanded trees have no
// "prefab" key, so there an unnamed object is matched as "GameObject".
std::string NameOf(const json& tree) { return tree.value("name", tree.value("prefab", std::string("GameObject"))); }

void CollectIds(const json& tree, std::set<std::string>& ids) {
  if (tree.contains("id")) ids.insert(tree["id"].get<std::string>());
  if (tree.contains("children"))
    for (const auto& c : tree["children"]) CollectIds(c, ids);
}

// Prefixes inner ids and the references to them with "<instance>/".
void ScopeIds(json& node, const std::set<std::string>& inner, const std::string& prefix, bool isObject) {
  // With instance "car1" and inner id "wheel", "#wheel" becomes "#car1/wheel", while "#player"
  // stays as it is because it is not an inner id.
  if (node.is_string()) {
    const std::string s = node.get<std::string>();
    if (s.size() > 1 && s[0] == '#' && inner.count(s.substr(1))) node = "#" + prefix + s.substr(1);
    return;
  }
  if (node.is_array()) {
    for (auto& e : node) ScopeIds(e, inner, prefix, isObject);
    return;
  }
  if (!node.is_object()) return;
  for (auto& [k, v] : node.items()) {
    // Only a scene object's own "id" is renamed. Inside components or fields a key called "id" is
    // ordinary data, so isObject is passed on as true only through "children".
    if (isObject && k == "id" && v.is_string()) {
      v = prefix + v.get<std::string>();
      continue;
    }
    const bool childIsObject = isObject && k == "children";
    if (childIsObject) {
      for (auto& c : v) ScopeIds(c, inner, prefix, true);
    } else {
      ScopeIds(v, inner, prefix, false);
    }
  }
}

// Compares whole strings, so renaming "#car1/body" leaves "#car1/body/door" alone.
void RenameRef(json& node, const std::string& from, const std::string& to) {
  if (node.is_string()) {
    if (node.get<std::string>() == from) node = to;
  } else if (node.is_structured()) {
    for (auto& v : node) RenameRef(v, from, to);
  }
}

// Walks down by child names and returns null when a step has no match. "Seats/Seat[1]" takes the
// first child named Seats, then its second child named Seat.
json* FindByPath(json& root, const std::string& path) {
  if (path.empty()) return &root;
  json* node = &root;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // "Name[n]" is the n-th child of that name counted from 0, as in object paths; "Name" the first.
    int nth = 0;
    if (const size_t open = part.rfind('['); open != std::string::npos && part.back() == ']') {
      try {
        // An index that is not a number or does not fit an int counts as no match.
        nth = std::stoi(part.substr(open + 1, part.size() - open - 2));
      } catch (const std::exception&) {
        return nullptr;
      }
      part.resize(open);
    }
    // The index counts down only on children whose name matches, so siblings with other names do
    // not shift it.
    json* next = nullptr;
    if (node->contains("children"))
      for (auto& c : (*node)["children"])
        if (NameOf(c) == part && nth-- == 0) {
          next = &c;
          break;
        }
    if (!next) return nullptr;
    node = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return node;
}

// Components are matched by type, and the first of that type takes the override. Fields are
// replaced one by one: {a: 1, b: 2} overridden with {b: 3} gives {a: 1, b: 3}, and an array value
// is replaced whole.
void MergeComponents(json& target, const json& overrides, const std::string& where) {
  if (!overrides.is_array()) throw SceneError(where + ": \"components\" must be an array");
  json& list = target["components"];
  // Indexing above adds a null entry when the target has no components, which is turned into an
  // empty array here.
  if (list.is_null()) list = json::array();
  for (const auto& o : overrides) {
    const std::string type = o.value("type", "");
    auto it = std::find_if(list.begin(), list.end(), [&](const json& c) { return c.value("type", "") == type; });
    if (it == list.end()) {
      list.push_back(o);  // a component the prefab does not have joins it
      continue;
    }
    if (o.contains("enabled")) (*it)["enabled"] = o["enabled"];
    if (o.contains("fields"))
      for (const auto& [k, v] : o["fields"].items()) (*it)["fields"][k] = v;
  }
}

// Used both for the keys on an instance itself and for its "overrides" entries. The transform is
// merged by key, so overriding the position keeps the prefab's rotation and scale.
void ApplyOverride(json& target, const json& o, const std::string& where) {
  for (const char* key : {"name", "tag", "layer", "active"})
    if (o.contains(key)) target[key] = o[key];
  if (o.contains("transform"))
    for (const auto& [k, v] : o["transform"].items()) target["transform"][k] = v;
  if (o.contains("components")) MergeComponents(target, o["components"], where);
}

}  // namespace

SceneBuilder::SceneBuilder(World& world, const TypeRegistry& types, Resources& resources, std::string source,
                           Engine* engine)
    : world_(world), types_(types), resources_(resources), source_(std::move(source)), engine_(engine) {}

// Returns a copy of the tree in which no object has a "prefab" key. `within` lists the prefabs
// being opened above this point, and `anonymous` is one counter shared by the whole recursion so
// that private ids do not repeat.
json SceneBuilder::ExpandPrefabs(const json& tree, Resources& resources, int* anonymous,
                                const std::vector<std::string>& within) {
  if (!tree.is_object()) throw SceneError("an object entry must be a JSON object");
  if (!tree.contains("prefab")) {
    CheckKeys(tree, kObjectKeys, "object \"" + NameOf(tree) + "\"");
    // The children are copied once each, as they expand, not again with every object above them.
    json out = json::object();
    for (const auto& [key, value] : tree.items())
      if (key != "children") out[key] = value;
    if (tree.contains("children")) {
      const json& children = tree["children"];
      if (!children.is_array()) throw SceneError("object \"" + NameOf(tree) + "\": \"children\" must be an array");
      json expanded = json::array();
      for (const auto& c : children) expanded.push_back(ExpandPrefabs(c, resources, anonymous, within));
      out["children"] = std::move(expanded);
    }
    return out;
  }
  CheckKeys(tree, kInstanceKeys, "prefab instance \"" + NameOf(tree) + "\"");
  const std::string prefabName = tree["prefab"].get<std::string>();
  std::vector<std::string> inside = within;
  inside.push_back(prefabName);
  if (std::find(within.begin(), within.end(), prefabName) != within.end())
    throw SceneError("prefab \"" + prefabName + "\" contains itself (" + Chain(inside) + ")");
  if (inside.size() > kMaxPrefabDepth)
    throw SceneError("prefabs nest more than " + std::to_string(kMaxPrefabDepth) + " deep (" + Chain(inside) + ")");
  const Prefab prefab = resources.LoadPrefab(prefabName);
  json inst;
  try {
    // Only the prefab's own contents are expanded with the longer chain. Each level that catches
    // an error puts its file in front, so the message leads from the outer file to the inner one.
    inst = ExpandPrefabs(*prefab.tree(), resources, anonymous, inside);
  } catch (const SceneError& e) {
    throw SceneError(prefab.source() + ": " + e.what());
  }
  const std::string where = "prefab instance \"" + NameOf(tree) + "\" of \"" + prefabName + "\"";
  // Inner ids live under the instance id (an unnamed instance gets a private one), and the
  // prefab root's own id becomes the instance id.
  const std::string instanceId =
      tree.contains("id") ? tree["id"].get<std::string>() : "~" + std::to_string((*anonymous)++);
  // Has to be read before ScopeIds, which puts the prefix on the root's id too.
  const std::string rootId = inst.value("id", "");
  std::set<std::string> inner;
  // The ids are collected before they are renamed, since references in the tree still use the
  // short form.
  CollectIds(inst, inner);
  ScopeIds(inst, inner, instanceId + "/", true);
  // With root id "body" and instance "car1", "#body" has become "#car1/body" and is now turned
  // into "#car1", the id the root gets below.
  if (!rootId.empty()) RenameRef(inst, "#" + instanceId + "/" + rootId, "#" + instanceId);
  inst["id"] = instanceId;
  inst[kSourceKey] = prefab.source();
  // Applied after the ids are scoped, so a reference written on the instance keeps its meaning in
  // the file that holds the instance, even if the prefab has the same id inside.
  ApplyOverride(inst, tree, where);
  if (tree.contains("overrides")) {
    // Overrides run in order and each sees the results of those before it: a later one wins, and a
    // child renamed earlier must be addressed by its new name. Children added by the instance come
    // afterwards and cannot be reached by a path.
    for (const auto& o : tree["overrides"]) {
      CheckKeys(o, kOverrideKeys, where + " override");
      const std::string path = o.value("path", "");
      json* target = FindByPath(inst, path);
      if (!target) throw SceneError(where + ": override path \"" + path + "\" names no child");
      ApplyOverride(*target, o, where);
    }
  }
  if (tree.contains("children"))
    for (const auto& c : tree["children"]) {
      // Added children belong to the outer file, so they get the outer chain. A Car placed under
      // another Car instance is therefore not taken for a prefab that contains itself.
      json child = ExpandPrefabs(c, resources, anonymous, within);
      // A child that is itself an instance already carries its own source and keeps it.
      if (!child.contains(kSourceKey)) child[kSourceKey] = nullptr;
      inst["children"].push_back(std::move(child));
    }
  return inst;
}

void SceneBuilder::Defer(std::function<void()> fixup) {
  // The place is recorded now, because the tracking members will have moved on by the time the
  // fixup runs.
  fixups_.push_back({Where() + (field_.empty() ? "" : ", field \"" + field_ + "\""), std::move(fixup)});
}

// Describes the object being worked on at the moment of the call, for example: level.json, object
// "Wheel" (from car.json), component "Spin".
std::string SceneBuilder::Where() const {
  std::string w = source_;
  if (!object_.empty()) w += ", object \"" + object_ + "\"";
  if (!object_.empty() && !prefabFile_.empty()) w += " (from " + prefabFile_ + ")";
  if (!component_.empty()) w += ", component \"" + component_ + "\"";
  return w;
}

// Gives null for an id not created yet, so references to objects later in the file can be resolved
// only from a fixup.
GameObject* SceneBuilder::FindId(const std::string& id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

std::vector<GameObject*> SceneBuilder::BuildScene(const json& doc) {
  if (!doc.is_object()) throw SceneError(source_ + ": a scene file is a JSON object");
  // "name" and "settings" are accepted, but nothing is built from them here.
  for (const auto& [k, v] : doc.items())
    if (k != "name" && k != "objects" && k != "settings")
      throw SceneError(source_ + ": unknown top-level key \"" + k + "\"");
  if (!doc.contains("objects") || !doc["objects"].is_array())
    throw SceneError(source_ + ": a scene needs an \"objects\" array");
  std::vector<json> trees;
  for (const auto& o : doc["objects"]) trees.push_back(o);
  return Build(trees);
}

GameObject* SceneBuilder::BuildObject(const json& tree) { return Build({tree}).front(); }

std::vector<GameObject*> SceneBuilder::Build(const std::vector<json>& trees) {
  std::vector<GameObject*>& roots = roots_;
  roots.clear();
  try {
    // All trees are expanded before the first object is made, so a bad prefab or key found there
    // leaves the world untouched.
    std::vector<json> expanded;
    for (const auto& s : trees) {
      try {
        expanded.push_back(ExpandPrefabs(s, resources_, &anonymous_));
      } catch (const SceneError& e) {
        throw SceneError(source_ + ": " + e.what());
      }
    }
    // Creation must be complete before the fixups run, since a reference may point to any object
    // in any of the trees.
    for (const auto& s : expanded) Create(s, nullptr, "");
    RunFixups();
  } catch (const SceneError&) {
    for (GameObject* r : roots) world_.DiscardConstructing(*r);
    throw;
  } catch (const std::exception& e) {
    for (GameObject* r : roots) world_.DiscardConstructing(*r);
    // A SceneError is passed on unchanged above; other exceptions get the current place added
    // here.
    throw SceneError(Where() + ": " + e.what());
  }
  // Reached only when everything has succeeded, so construction is finished with the references
  // already set.
  for (GameObject* r : roots) world_.FinishConstruction(*r);
  // `roots` is a reference to a member, so without the move the list would be copied.
  return std::move(roots);
}

GameObject* SceneBuilder::Create(const json& tree, GameObject* parent, const std::string& aroundInstance) {
  // Kept so the file name can be put back after the children, ready for this object's next
  // sibling.
  const std::string outerPrefab = prefabFile_;
  std::string childrenAround = aroundInstance;
  if (tree.contains(kSourceKey)) {
    const json& from = tree[kSourceKey];
    if (from.is_null()) {
      // An object added to an instance is reported under the file that holds the instance. If
      // car.json places a Wheel from wheel.json and adds a Bolt to it, the Wheel reports
      // wheel.json and the Bolt car.json.
      prefabFile_ = aroundInstance;
    } else {
      childrenAround = prefabFile_;  // where this instance is written
      prefabFile_ = from.get<std::string>();
    }
  }
  object_ = NameOf(tree);
  component_.clear();
  GameObject* go = world_.CreateObject(object_, true);
  if (parent)
    go->transform().SetParent(&parent->transform(), false);
  else
    roots_.push_back(go);  // known at once, so a failure below can still discard it
  try {
    if (tree.contains("id")) {
      const std::string id = tree["id"].get<std::string>();
      // emplace does not overwrite, so the first object keeps the id and the second one fails.
      if (!ids_.emplace(id, go).second) throw FieldError("id \"" + id + "\" is used twice");
    }
    if (tree.contains("tag")) go->setTag(tree["tag"].get<std::string>());
    if (tree.contains("layer")) {
      const json& l = tree["layer"];
      // A layer is given either by number or by name; only a name is looked up.
      if (l.is_number_integer()) {
        go->setLayer(l.get<int>());
      } else {
        auto layer = Layers::NameToLayer(l.get<std::string>());
        if (!layer) throw FieldError("unknown layer " + l.dump());
        go->setLayer(*layer);
      }
    }
    if (tree.contains("active")) go->SetActive(tree["active"].get<bool>());
    if (tree.contains("transform")) ApplyTransform(*go, tree["transform"]);
    if (tree.contains("components")) AddComponents(*go, tree["components"]);
  } catch (const json::exception& e) {
    throw SceneError(Where() + ": " + e.what());
  } catch (const FieldError& e) {
    throw SceneError(Where() + ": " + e.what());
  }
  // Children are created outside the try block: each one overwrites object_, so an error caught
  // after them would name the wrong object.
  if (tree.contains("children"))
    for (const auto& c : tree["children"]) Create(c, go, childrenAround);
  prefabFile_ = outerPrefab;
  return go;
}

void SceneBuilder::ApplyTransform(GameObject& go, const json& t) {
  CheckKeys(t, {"position", "rotation", "scale"}, "transform");
  Transform& tr = go.transform();
  // Keys that are absent leave the new object's own value in place.
  if (t.contains("position")) tr.setLocalPosition(detail::ReadVec<3>(t["position"]));
  if (t.contains("rotation")) tr.setLocalRotation(Euler::ToQuat(detail::ReadVec<3>(t["rotation"])));
  if (t.contains("scale")) tr.setLocalScale(detail::ReadVec<3>(t["scale"]));
}

void SceneBuilder::AddComponents(GameObject& go, const json& list) {
  if (!list.is_array()) throw SceneError(Where() + ": \"components\" must be an array");
  for (const auto& c : list) {
    CheckKeys(c, {"type", "enabled", "fields"}, Where() + ": component");
    // Set before the lookup so that the error for an unknown class includes its name.
    component_ = c.value("type", "");
    const TypeInfo* type = types_.Find(component_);
    if (!type) throw SceneError(Where() + ": unknown component class");
    Component* comp = world_.AddComponent(go, *type);
    // The cast is valid only for behaviours; on other components "enabled" is accepted but has no
    // effect.
    if (c.contains("enabled") && type->isBehaviour) world_.SetEnabled(static_cast<Behaviour&>(*comp), c["enabled"].get<bool>());
    if (!c.contains("fields")) continue;
    for (const auto& [name, value] : c["fields"].items()) {
      const FieldInfo* f = type->FindField(name);
      if (!f) throw SceneError(Where() + ": unknown field \"" + name + "\"");
      // A reader may call Defer, which takes the field name from here.
      field_ = name;
      try {
        // The builder passes itself as the load context, through which readers reach resources and
        // Defer.
        f->read(*comp, value, *this);
      } catch (const std::exception& e) {
        throw SceneError(Where() + ", field \"" + name + "\": " + e.what());
      }
      field_.clear();
    }
  }
  component_.clear();
}

void SceneBuilder::RunFixups() {
  // Cleared so that an error other than a FieldError is not blamed on the last object created;
  // each fixup carries its own place.
  object_.clear();
  prefabFile_.clear();
  component_.clear();
  // A fixup must not call Defer, because adding to the list would invalidate this loop.
  for (auto& f : fixups_) {
    try {
      f.run();
    } catch (const FieldError& e) {
      throw SceneError(f.where + ": " + e.what());
    }
  }
  fixups_.clear();
}

}  // namespace eng
