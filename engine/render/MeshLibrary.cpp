/*
 * Finds a model file by name, parses it through MeshFile and hands out meshes. Load goes through
 * the engine's MeshLibrary cache when there is one and otherwise reads the file on the spot; both
 * ways use Locate, which tries the generated folder before the resources.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/app/Engine.h"
#include "engine/reflect/LoadContext.h"
#include "engine/render/MeshFile.h"
#include "engine/scene/Resources.h"

namespace eng {

std::filesystem::path MeshLibrary::GeneratedDir() {
#ifdef SKY_GENERATED_DIR
  return std::filesystem::path(SKY_GENERATED_DIR) / "models";
#else
  return {};
#endif
}

std::optional<std::filesystem::path> MeshLibrary::Locate(Resources& resources, const std::string& model) {
  const auto dir = GeneratedDir();
  if (!dir.empty()) {
    auto file = dir / (model + ".json");
    if (std::filesystem::exists(file)) return file;
  }
  return resources.Find("models", model, {".json"});
}

std::shared_ptr<const Mesh> MeshLibrary::Cached(Resources& resources, const std::string& model) {
  if (auto it = meshes_.find(model); it != meshes_.end()) return it->second;
  const auto file = Locate(resources, model);
  std::shared_ptr<const Mesh> mesh = file ? MeshFile::Read(*file) : nullptr;
  // Absence is stored as well, so a missing name is searched for once. A Read that throws stores
  // nothing.
  meshes_.emplace(model, mesh);
  return mesh;
}

std::shared_ptr<Mesh> MeshLibrary::Load(LoadContext& ctx, const std::string& model) {
  MeshLibrary* library = ctx.engine() ? ctx.engine()->GetSystem<MeshLibrary>() : nullptr;
  if (library) {
    auto mesh = library->Cached(ctx.resources(), model);
    // The caller gets a Mesh object of its own, since the cached one is shared and const.
    return mesh ? std::make_shared<Mesh>(*mesh) : nullptr;
  }
  const auto file = Locate(ctx.resources(), model);
  return file ? MeshFile::Read(*file) : nullptr;
}

}  // namespace eng
