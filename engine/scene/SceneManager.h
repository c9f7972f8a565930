#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/LifeToken.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace eng {

class Engine;
class Component;
class GameObject;

// Scene loading by name (any letter case) or build index. Loads are applied at the end of the
// frame, so the handler that asks finishes first and a later request in the same frame wins.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);

  // Reads assets/scenes/build.json; throws SceneError when it is missing or malformed.
  void LoadBuildList();
  const std::vector<std::string>& buildList() const { return build_; }
  int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
  // The build's spelling of a scene name, or nothing when the build has no such scene.
  std::optional<std::string> CanonicalName(std::string_view name) const;
  int BuildIndexOf(std::string_view name) const;

  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  const Scene& GetActiveScene() const { return active_; }
  void DontDestroyOnLoad(GameObject& go);

  using Listener = std::function<void(const Scene&)>;
  // With an owner, the listener is skipped once the owner is gone, and an exception it throws is
  // reported against the owner (which is disabled). An ownerless listener that throws is logged and
  // dropped. Either way the load and the other listeners go on.
  int AddSceneLoaded(Listener listener, Component* owner = nullptr);
  void RemoveSceneLoaded(int id);

  GameObject* Instantiate(const Prefab& prefab);
  GameObject* Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation);

  // Main loop: applies the pending load, if any. Returns false when a load failed.
  bool EndOfFrame();
  // Loads at once (the first scene). Returns false and sets lastError on failure.
  bool LoadNow(std::string_view name);
  bool loadPending() const { return pending_.has_value(); }
  // The last load failure, one line; empty when none.
  const std::string& lastError() const { return lastError_; }

  std::filesystem::path SceneFile(const std::string& canonicalName) const;

 private:
  struct Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
  };
  void Request(std::string_view name, std::shared_ptr<AsyncOperation> op);
  std::optional<std::string> NameAt(int buildIndex);
  void Fail(std::string message);

  Engine& engine_;
  std::vector<std::string> build_;
  Scene active_;
  std::optional<Pending> pending_;
  struct Subscription {
    int id;
    Listener listener;
    Component* owner;
    std::shared_ptr<LifeToken> ownerLife;
  };
  void NotifySceneLoaded();

  std::vector<Subscription> listeners_;
  int nextListener_ = 1;
  int nextHandle_ = 1;
  std::string lastError_;
};

}  // namespace eng
