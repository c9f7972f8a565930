#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {

class Mesh;

// GPU copies of meshes, uploaded again when a mesh's version changes and dropped when it is gone.
class GpuMeshCache {
 public:
  struct Entry {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    std::uint64_t version = ~0ull;
    std::weak_ptr<Mesh> mesh;
  };
  GpuMeshCache() = default;
  ~GpuMeshCache() { Clear(); }
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  const Entry& Get(const std::shared_ptr<Mesh>& mesh);
  // Frees the GPU copies of meshes nobody holds any more.
  void Sweep();
  void Clear();

 private:
  static void Upload(const Mesh& mesh, Entry& e);
  static void Free(Entry& e);
  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace eng
