/*
 * Resolves scene names against the build list, loads scenes and creates prefab instances in the
 * world. A load request is checked at once and kept in a single pending slot; EndOfFrame later
 * takes it out and passes it to LoadNow, which reads the JSON, destroys the active scene, builds
 * the new one and then tells the systems and the listeners. The build list has to be read before
 * any load, since names and indexes are looked up in it. Load failures are kept as text in
 * lastError_, while a SceneError during Instantiate is logged and gives null.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Guarded.h"

#include <algorithm>
#include <cctype>

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// Sizes are compared first because std::equal would otherwise read past the end of a shorter b.
// The casts are needed because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

void SceneManager::LoadBuildList() {
  const fs::path file = engine_.resources().root() / "scenes" / "build.json";
  const nlohmann::json doc = Resources::ReadJson(file);
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    throw SceneError(file.string() + ": expected {\"scenes\": [names in build order]}");
  build_.clear();
  for (const auto& n : doc["scenes"]) {
    if (!n.is_string()) throw SceneError(file.string() + ": scene names are strings");
    const std::string name = n.get<std::string>();
    // Searches the names added so far without regard to case, so "Menu" followed by "menu" is
    // rejected and a name can match one entry at most.
    if (CanonicalName(name)) throw SceneError(file.string() + ": scene \"" + name + "\" is listed twice");
    build_.push_back(name);
  }
}

std::optional<std::string> SceneManager::CanonicalName(std::string_view name) const {
  for (const auto& n : build_)
    if (SameName(n, name)) return n;
  return std::nullopt;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < build_.size(); ++i)
    if (SameName(build_[i], name)) return static_cast<int>(i);
  return -1;
}

// A file in the current screen set's folder wins over the shared one in scenes/. The error_code
// form of exists does not throw, so a failed check falls back to the shared path, which is
// returned untested.
fs::path SceneManager::SceneFile(const std::string& canonicalName) const {
  const fs::path dir = engine_.resources().root() / "scenes";
  const fs::path perSet = dir / engine_.resources().screenSet() / (canonicalName + ".json");
  std::error_code ec;
  if (fs::exists(perSet, ec)) return perSet;
  return dir / (canonicalName + ".json");
}

void SceneManager::Fail(std::string message) {
  // Not logged here: the runner reports it once and ends the run.
  lastError_ = std::move(message);
}

// Overwrites pending_ on success; an unknown name leaves an earlier pending request in place. The
// operation of an unknown name is finished here as failed, because it will not reach EndOfFrame.
void SceneManager::Request(std::string_view name, std::shared_ptr<AsyncOperation> op) {
  auto canonical = CanonicalName(name);
  if (!canonical) {
    Fail("scene \"" + std::string(name) + "\" is not in the build list (scenes/build.json)");
    if (op) {
      op->failed_ = true;
      op->done_ = true;
    }
    return;
  }
  pending_ = Pending{*canonical, std::move(op)};
}

// With three scenes, 0 to 2 give a name; -1 or 3 records the failure and gives nothing.
std::optional<std::string> SceneManager::NameAt(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Fail("scene build index " + std::to_string(buildIndex) + " is outside the build list (0.." +
         std::to_string(sceneCountInBuildSettings() - 1) + ")");
    return std::nullopt;
  }
  return build_[static_cast<size_t>(buildIndex)];
}

void SceneManager::LoadScene(std::string_view name) { Request(name, nullptr); }

void SceneManager::LoadScene(int buildIndex) {
  if (auto n = NameAt(buildIndex)) Request(*n, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  Request(name, op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (auto n = NameAt(buildIndex)) {
    Request(*n, op);
  } else {
    // No request was stored, so the operation is handed back already finished.
    op->failed_ = op->done_ = true;
  }
  return op;
}

void SceneManager::DontDestroyOnLoad(GameObject& go) { engine_.world().MarkPersistent(go); }

int SceneManager::AddSceneLoaded(Listener listener, Component* owner) {
  // The shared life token can still be read after the owner is gone, when the raw pointer must not
  // be used.
  listeners_.push_back({nextListener_, std::move(listener), owner, owner ? owner->lifeToken() : nullptr});
  return nextListener_++;
}

void SceneManager::RemoveSceneLoaded(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.id == id; });
}

void SceneManager::NotifySceneLoaded() {
  const auto listeners = listeners_;  // a listener may remove itself
  for (const auto& l : listeners) {
    if (l.owner) {
      // Checked just before each call, so an owner destroyed by an earlier listener in this same
      // walk is skipped.
      if (l.ownerLife->alive) Guarded(*l.owner, "scene-loaded listener", [&] { l.listener(active_); });
      continue;
    }
    try {
      l.listener(active_);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& e) {
      spdlog::error("scene-loaded listener {} threw on \"{}\": {}; it is removed", l.id, active_.name, e.what());
      RemoveSceneLoaded(l.id);
    }
  }
}

GameObject* SceneManager::Instantiate(const Prefab& prefab) {
  if (!prefab) {
    spdlog::error("Instantiate: empty prefab");
    return nullptr;
  }
  SceneBuilder builder(engine_.world(), engine_.types(), engine_.resources(), prefab.source(), &engine_);
  try {
    return builder.BuildObject(*prefab.tree());
  } catch (const SceneError& e) {
    spdlog::error("Instantiate \"{}\": {}", prefab.name(), e.what());
    return nullptr;
  }
}

GameObject* SceneManager::Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation) {
  // Placed before it wakes, so Awake already sees where it stands.
  if (!prefab) return Instantiate(prefab);
  // The prefab's tree is shared and const, so the placement goes into a copy. Missing transform
  // keys are created by operator[], and other keys in the transform stay as they were.
  nlohmann::json tree = *prefab.tree();
  const glm::vec3 e = Euler::FromQuat(rotation);
  tree["transform"]["position"] = {position.x, position.y, position.z};
  tree["transform"]["rotation"] = {e.x, e.y, e.z};
  return Instantiate(Prefab(prefab.name(), std::make_shared<const nlohmann::json>(std::move(tree)), prefab.source()));
}

// An async load asked for in frame 10 is marked ready at the end of frame 10 and applied at the
// end of frame 11 at the earliest, later if allowSceneActivation is still false. A load without an
// operation is applied on the first call. Waiting, like having nothing to do, returns true.
bool SceneManager::EndOfFrame() {
  if (!pending_) return true;
  if (auto& op = pending_->op) {
    if (!op->ready_) {
      // Loading takes at least a frame; then it waits for permission.
      op->ready_ = true;
      op->progress_ = 0.9f;
      return true;
    }
    if (!op->allowSceneActivation) return true;
  }
  // The slot is emptied before loading, so a scene requested by a listener during LoadNow stays
  // pending for a later frame.
  Pending p = std::move(*pending_);
  pending_.reset();
  const bool ok = LoadNow(p.name);
  if (p.op) {
    p.op->done_ = true;
    p.op->failed_ = !ok;
    p.op->progress_ = ok ? 1.f : p.op->progress_;
  }
  return ok;
}

bool SceneManager::LoadNow(std::string_view name) {
  auto canonical = CanonicalName(name);
  if (!canonical) {
    Fail("scene \"" + std::string(name) + "\" is not in the build list (scenes/build.json)");
    return false;
  }
  const fs::path file = SceneFile(*canonical);
  nlohmann::json doc;
  try {
    // Read before anything is destroyed, so a file that cannot be read leaves the active scene in
    // place.
    doc = Resources::ReadJson(file);
  } catch (const SceneError& e) {
    Fail(e.what());
    return false;
  }
  World& world = engine_.world();
  // Needs the old handle, so it comes before active_ is replaced. The new handle and active_ are
  // set before the build, so code run by it already gets the new scene from GetActiveScene.
  world.DestroyScene(active_.handle);
  const int handle = ++nextHandle_;
  world.setCurrentSceneHandle(handle);
  active_ = Scene{*canonical, BuildIndexOf(*canonical), handle};
  SceneBuilder builder(world, engine_.types(), engine_.resources(), file.string(), &engine_);
  try {
    builder.BuildScene(doc);
  } catch (const SceneError& e) {
    Fail(e.what());
    return false;
  }
  for (const auto& s : engine_.systems()) s->OnSceneLoaded();
  NotifySceneLoaded();
  return true;
}

}  // namespace eng
