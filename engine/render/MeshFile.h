#pragma once

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/render/Mesh.h"

namespace eng {

// The text form of a generated model: positions and normals rounded to 0.1 mm, one palette of
// colours and a palette index per vertex, triangles as in Mesh. Writing the same mesh twice gives
// the same bytes, so generated models can be compared file for file. Normals and colours may be empty.
class MeshFile {
 public:
  static nlohmann::json ToJson(const Mesh& mesh);
  // Throws std::runtime_error naming what is wrong.
  static std::shared_ptr<Mesh> FromJson(const nlohmann::json& doc, const std::string& name);
  static void Write(const Mesh& mesh, const std::filesystem::path& file);
  static std::shared_ptr<Mesh> Read(const std::filesystem::path& file);
};

}  // namespace eng
