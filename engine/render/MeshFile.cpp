/*
 * Converts meshes to and from a JSON document and stores that document on disk. Write runs ToJson
 * and dumps the result; Read parses a file, hands it to FromJson and puts the file path in front
 * of an error. Positions and normals are flat arrays in which a vertex takes three consecutive
 * numbers. FromJson takes the vertex count from the positions first, since the checks on normals,
 * colours and triangle indices depend on it.
 */
#include "engine/render/MeshFile.h"

#include <cmath>
#include <fstream>
#include <array>
#include <map>
#include <stdexcept>

namespace eng {

namespace {

// Rounds to the nearest multiple of step: 0.12346 with step 1e-4 is 1234.6 steps, so 1235 steps,
// about 0.1235.
double Round(float v, double step) {
  const double r = std::round(static_cast<double>(v) / step) * step;
  return r == 0.0 ? 0.0 : r;  // no "-0" in the file
}

void Append(nlohmann::json& out, const glm::vec3& v, double step) {
  for (int i = 0; i < 3; ++i) out.push_back(Round(v[i], step));
}

std::vector<glm::vec3> ReadVec3s(const nlohmann::json& doc, const char* key, size_t count) {
  const auto& a = doc.at(key);
  if (!a.is_array() || a.size() != count * 3)
    throw std::runtime_error(std::string("\"") + key + "\" needs three numbers per vertex");
  std::vector<glm::vec3> out(count);
  for (size_t i = 0; i < count; ++i)
    out[i] = {a[i * 3].get<float>(), a[i * 3 + 1].get<float>(), a[i * 3 + 2].get<float>()};
  return out;
}

}  // namespace

nlohmann::json MeshFile::ToJson(const Mesh& mesh) {
  nlohmann::json vertices = nlohmann::json::array(), normals = nlohmann::json::array();
  nlohmann::json palette = nlohmann::json::array(), colors = nlohmann::json::array();
  std::map<std::array<double, 4>, int> index;
  for (const auto& p : mesh.vertices()) Append(vertices, p, 1e-4);
  for (const auto& n : mesh.normals()) Append(normals, n, 1e-4);
  for (const auto& c : mesh.colors()) {
    // The rounded colour is the key, so colours that round alike share one palette entry. Entries
    // are numbered in order of first use: red, blue, red gives the palette [red, blue] and the
    // colors 0, 1, 0.
    const std::array<double, 4> key{Round(c.r, 1e-3), Round(c.g, 1e-3), Round(c.b, 1e-3), Round(c.a, 1e-3)};
    auto [it, added] = index.emplace(key, static_cast<int>(palette.size()));
    if (added) palette.push_back(key);
    colors.push_back(it->second);
  }
  return {{"vertices", vertices}, {"normals", normals}, {"palette", palette}, {"colors", colors},
          {"triangles", mesh.triangles()}};
}

std::shared_ptr<Mesh> MeshFile::FromJson(const nlohmann::json& doc, const std::string& name) {
  const auto& flat = doc.at("vertices");
  if (!flat.is_array() || flat.size() % 3) throw std::runtime_error("\"vertices\" needs three numbers per vertex");
  const size_t count = flat.size() / 3;
  auto mesh = std::make_shared<Mesh>(name);
  mesh->setVertices(ReadVec3s(doc, "vertices", count));
  // An empty array counts as missing, because ToJson writes one for a mesh without normals or
  // colours.
  auto present = [&](const char* key) { return doc.contains(key) && !doc[key].empty(); };
  if (present("normals")) mesh->setNormals(ReadVec3s(doc, "normals", count));
  if (present("colors")) {
    const auto& palette = doc.at("palette");
    const auto& colors = doc.at("colors");
    if (colors.size() != count) throw std::runtime_error("\"colors\" needs one palette index per vertex");
    std::vector<glm::vec4> out(count);
    for (size_t i = 0; i < count; ++i) {
      const auto k = colors[i].get<size_t>();
      if (k >= palette.size()) throw std::runtime_error("palette index " + std::to_string(k) + " out of range");
      const auto& c = palette[k];
      out[i] = {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.at(3).get<float>()};
    }
    mesh->setColors(std::move(out));
  }
  auto triangles = doc.at("triangles").get<std::vector<std::uint32_t>>();
  if (triangles.size() % 3) throw std::runtime_error("\"triangles\" needs three indices per triangle");
  // Indices must stay below the vertex count: with 4 vertices, 3 passes and 4 throws.
  for (auto t : triangles)
    if (t >= count) throw std::runtime_error("triangle index " + std::to_string(t) + " out of range");
  mesh->setTriangles(std::move(triangles));
  mesh->RecalculateBounds();
  return mesh;
}

void MeshFile::Write(const Mesh& mesh, const std::filesystem::path& file) {
  // Binary mode keeps the newline from being translated on some platforms.
  std::ofstream out(file, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  out << ToJson(mesh).dump() << '\n';
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::shared_ptr<Mesh> MeshFile::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  try {
    return FromJson(nlohmann::json::parse(in), file.stem().string());
  } catch (const std::exception& e) {
    // Errors thrown by the JSON library also leave here as std::runtime_error.
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

}  // namespace eng
