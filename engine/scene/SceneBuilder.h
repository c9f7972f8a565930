#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/LoadContext.h"

namespace eng {

class Engine;
class GameObject;
class Resources;
class TypeRegistry;
class World;

// Turns the JSON object trees of scene and prefab files into live objects. Prefab instances are
// expanded first (overrides applied, inner ids scoped under the instance id), then every object is
// built, references are resolved, and only then do the objects wake up.
class SceneBuilder : public LoadContext {
 public:
  SceneBuilder(World& world, const TypeRegistry& types, Resources& resources, std::string source,
               Engine* engine = nullptr);

  // Builds the objects of a scene document ({"name":..., "objects":[...]}) or of one prefab
  // object. Throws SceneError naming the file, the object and the problem; nothing is left behind.
  std::vector<GameObject*> BuildScene(const nlohmann::json& doc);
  GameObject* BuildObject(const nlohmann::json& tree);

  // Prefab expansion on its own (exposed for tests and tools).
  // `anonymous` numbers the instances that have no id of their own; `within` names the prefabs
  // being expanded around `tree`, outermost first, so one that contains itself is found.
  static nlohmann::json ExpandPrefabs(const nlohmann::json& tree, Resources& resources, int* anonymous,
                                      const std::vector<std::string>& within = {});

  void Defer(std::function<void()> fixup) override;
  GameObject* FindId(const std::string& id) const override;
  Resources& resources() const override { return resources_; }
  Engine* engine() const override { return engine_; }
  std::string Where() const override;

 private:
  std::vector<GameObject*> Build(const std::vector<nlohmann::json>& trees);
  // `aroundInstance`: the prefab file (empty: the scene file) holding the innermost instance around `tree`.
  GameObject* Create(const nlohmann::json& tree, GameObject* parent, const std::string& aroundInstance);
  void ApplyTransform(GameObject& go, const nlohmann::json& t);
  void AddComponents(GameObject& go, const nlohmann::json& list);
  void RunFixups();

  World& world_;
  const TypeRegistry& types_;
  Resources& resources_;
  std::string source_;
  Engine* engine_;
  std::string object_;     // object being read, for messages
  std::string prefabFile_; // prefab file that object comes from, for messages
  std::string component_;  // component being read, for messages
  std::string field_;      // field being read, for messages
  std::unordered_map<std::string, GameObject*> ids_;
  int anonymous_ = 0;
  std::vector<GameObject*> roots_;
  struct Fixup {
    std::string where;
    std::function<void()> run;
  };
  std::vector<Fixup> fixups_;
};

}  // namespace eng
