#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/app/EngineSystem.h"
#include "engine/render/Mesh.h"

namespace eng {

class LoadContext;
class Resources;

// Models by name: a mesh file NAME.json among the build's generated models, else under
// assets/models. The engine keeps one parsed copy of each; every field gets its own mesh.
class MeshLibrary : public EngineSystem {
 public:
  const char* name() const override { return "MeshLibrary"; }

  // A fresh mesh, or nullptr when no model has that name; throws std::runtime_error for a bad file.
  static std::shared_ptr<Mesh> Load(LoadContext& ctx, const std::string& model);
  static std::optional<std::filesystem::path> Locate(Resources& resources, const std::string& model);
  // Where the build writes its generated models (empty when this build generates none).
  static std::filesystem::path GeneratedDir();

 private:
  std::shared_ptr<const Mesh> Cached(Resources& resources, const std::string& model);

  std::unordered_map<std::string, std::shared_ptr<const Mesh>> meshes_;  // nullptr: known absent
};

}  // namespace eng
