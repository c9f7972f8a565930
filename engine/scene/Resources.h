#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Prefab.h"

namespace eng {

// Loads assets by name: prefabs (assets/prefabs/**/NAME.json), text assets (assets/resources/**/NAME.*)
// and any other kind by folder.
class Resources {
 public:
  Resources(std::filesystem::path assetsDir, std::string screenSet);

  const std::filesystem::path& root() const { return root_; }
  const std::string& screenSet() const { return screenSet_; }

  // Throws SceneError when absent or malformed.
  Prefab LoadPrefab(std::string_view name);
  bool HasPrefab(std::string_view name);
  std::optional<std::string> LoadText(std::string_view name);
  // First file under assets/<folder> (searched recursively) whose stem is `name` and extension one of `exts`.
  std::optional<std::filesystem::path> Find(std::string_view folder, std::string_view name,
                                            std::initializer_list<std::string_view> exts);
  // Reads a JSON file; throws SceneError naming the file on failure.
  static nlohmann::json ReadJson(const std::filesystem::path& file);
  // The same for text already read; `source` names it in the message.
  static nlohmann::json ParseJson(std::string_view text, const std::string& source);
  // One object per key shared by this run's loaders (the UI kit's atlas pages are read once).
  std::shared_ptr<void>& Shared(const std::string& key) { return shared_[key]; }

 private:
  const std::unordered_map<std::string, std::filesystem::path>& Index(const std::string& folder);

  std::filesystem::path root_;
  std::string screenSet_;
  std::unordered_map<std::string, std::unordered_map<std::string, std::filesystem::path>> indexes_;
  std::unordered_map<std::string, Prefab> prefabs_;
  std::unordered_map<std::string, std::shared_ptr<void>> shared_;
};

}  // namespace eng
