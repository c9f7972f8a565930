/*
 * Keeps one vertex array with its vertex and index buffers per mesh, keyed by the mesh's address.
 * Get hands out an entry that matches the mesh's current version, calling Upload when it doesn't,
 * and Sweep removes entries whose mesh has gone. Uploading and freeing need a current GL context.
 */
#include "engine/render/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/Mesh.h"

namespace eng {

const GpuMeshCache::Entry& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  Entry& e = entries_[mesh.get()];
  if (e.mesh.lock() != mesh) {  // a new mesh at a freed one's address
    Free(e);
    e.mesh = mesh;
  }
  // A fresh or freed entry holds the version ~0, so it is uploaded the first time.
  if (e.version != mesh->version()) Upload(*mesh, e);
  return e;
}

void GpuMeshCache::Upload(const Mesh& mesh, Entry& e) {
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ibo);
  }
  // Interleaved position, normal, colour; meshes without normals (merged ones) get them here.
  std::vector<glm::vec3> normals = mesh.normals();
  if (normals.size() != mesh.vertices().size()) {
    // Normals are worked out on a copy, as the mesh is const here and setting them would raise its
    // version.
    Mesh copy;
    copy.setVertices(mesh.vertices());
    copy.setTriangles(mesh.triangles());
    copy.RecalculateNormals();
    normals = copy.normals();
  }
  const bool colours = mesh.colors().size() == mesh.vertices().size();
  std::vector<float> data;
  data.reserve(mesh.vertices().size() * 10);
  for (size_t i = 0; i < mesh.vertices().size(); ++i) {
    const glm::vec3 p = mesh.vertices()[i], n = normals[i];
    const glm::vec4 c = colours ? mesh.colors()[i] : glm::vec4(1.f);
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
  }
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // The index buffer binding is stored in the vertex array, so it has to happen while that is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
               mesh.triangles().data(), GL_STATIC_DRAW);
  const GLsizei stride = 10 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  e.indexCount = static_cast<int>(mesh.triangles().size());
  e.version = mesh.version();
}

void GpuMeshCache::Free(Entry& e) {
  if (e.vao) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ibo);
  }
  // Also clears the weak pointer and the version, so a reused entry can't pass for a current one.
  e = Entry{};
}

void GpuMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuMeshCache::Clear() {
  for (auto& [mesh, e] : entries_) Free(e);
  entries_.clear();
}

}  // namespace eng
