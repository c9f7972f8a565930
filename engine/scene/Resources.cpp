/*
 * Finds asset files by name and loads them as prefabs, JSON or plain text. Each lookup goes
 * through Find, which asks Index for a map of file names to paths, built once per folder. Parsed
 * prefabs are cached by name on top of that, so neither files added nor edits to a loaded prefab
 * are noticed later by the same object.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/JsonNesting.h"
#include "engine/scene/SceneError.h"

namespace eng {

namespace fs = std::filesystem;

Resources::Resources(fs::path assetsDir, std::string screenSet)
    : root_(std::move(assetsDir)), screenSet_(std::move(screenSet)) {}

nlohmann::json Resources::ReadJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw SceneError("cannot open " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseJson(ss.str(), file.string());
}

nlohmann::json Resources::ParseJson(std::string_view text, const std::string& source) {
  // The depth is checked on the raw text, so text nested too deeply never reaches the parser.
  if (const auto at = JsonNesting::TooDeep(text))
    throw SceneError(source + ": malformed JSON: nested more than " + std::to_string(JsonNesting::kMaxDepth) +
                     " deep at byte " + std::to_string(*at));
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Not only syntax: a number too large for any type is refused while parsing as well.
    throw SceneError(source + ": malformed JSON: " + e.what());
  }
}

const std::unordered_map<std::string, fs::path>& Resources::Index(const std::string& folder) {
  auto it = indexes_.find(folder);
  if (it != indexes_.end()) return it->second;
  // The entry is made before the folder is looked at, so a missing folder is remembered as empty.
  // References to it stay valid as more folders are added.
  auto& index = indexes_[folder];
  std::error_code ec;
  const fs::path dir = root_ / folder;
  if (fs::is_directory(dir, ec)) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());  // the same winner on every machine
    // emplace keeps the first path for a file name, so after sorting a/x.json wins over b/x.json.
    for (const auto& f : files) index.emplace(f.stem().string() + f.extension().string(), f);
  }
  return index;
}

std::optional<fs::path> Resources::Find(std::string_view folder, std::string_view name,
                                        std::initializer_list<std::string_view> exts) {
  const auto& index = Index(std::string(folder));
  // The order of the extensions is their priority, whatever folders the files are in.
  for (auto ext : exts) {
    auto it = index.find(std::string(name) + std::string(ext));
    if (it != index.end()) return it->second;
  }
  return std::nullopt;
}

bool Resources::HasPrefab(std::string_view name) { return Find("prefabs", name, {".json"}).has_value(); }

Prefab Resources::LoadPrefab(std::string_view name) {
  auto cached = prefabs_.find(std::string(name));
  if (cached != prefabs_.end()) return cached->second;
  auto file = Find("prefabs", name, {".json"});
  if (!file) throw SceneError("no prefab named \"" + std::string(name) + "\" under " + (root_ / "prefabs").string());
  auto tree = std::make_shared<const nlohmann::json>(ReadJson(*file));
  if (!tree->is_object()) throw SceneError(file->string() + ": a prefab is one object");
  Prefab p(std::string(name), std::move(tree), file->string());
  // Copies share one parsed tree through the shared pointer. Failures throw before this point and
  // are not cached, so a later call tries again.
  prefabs_.emplace(std::string(name), p);
  return p;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  // The empty extension comes last and matches a full file name: "notes" finds notes.txt first,
  // while "notes.md" finds notes.md.
  auto file = Find("resources", name, {".txt", ".json", ".csv", ".xml", ""});
  if (!file) return std::nullopt;
  std::ifstream in(*file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace eng
