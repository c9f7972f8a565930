/*
 * Collects the mesh filters below the object, creates one object from the prefab and gives it a
 * single mesh built from theirs. Start keeps meshes and transforms in two parallel lists, and
 * mergeMEshes pairs them by index. Positions are baked into world space, which is why the new
 * object is placed at the origin with no rotation. The sources are hidden only once the merge is
 * done.
 */
#include "render/dREduceDrawCall.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

void dREduceDrawCall::Start() {
  // Depth-first in hierarchy order, the object itself first.
  std::vector<eng::MeshFilter*> filters = gameObject().GetComponentsInChildren<eng::MeshFilter>();
  std::vector<std::shared_ptr<eng::Mesh>> meshes;
  std::vector<eng::Transform*> transforms;
  for (eng::MeshFilter* f : filters) {
    // Both lists grow together, even for a null mesh, so that index k means the same filter in
    // each.
    meshes.push_back(f->sharedMesh());
    transforms.push_back(&f->transform());
  }
  if (!EmptyCombinedPrefab) {
    spdlog::error("dREduceDrawCall on {}: no EmptyCombinedPrefab, nothing merged", name());
    return;
  }
  eng::GameObject* combined = Instantiate(EmptyCombinedPrefab, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
  eng::MeshFilter* target = combined ? combined->GetComponent<eng::MeshFilter>() : nullptr;
  if (!target) {
    spdlog::error("dREduceDrawCall on {}: prefab {} has no MeshFilter", name(), EmptyCombinedPrefab.name());
    return;
  }
  mergeMEshes(target, meshes, transforms);
  // Hiding comes last, so the early returns above leave the sources visible. The list was filled
  // before the prefab was instantiated and so does not contain the combined object.
  for (eng::Transform* t : transforms) t->gameObject().SetActive(false);
}

std::shared_ptr<eng::Mesh> dREduceDrawCall::mergeMEshes(eng::MeshFilter* target,
                                                        const std::vector<std::shared_ptr<eng::Mesh>>& meshes,
                                                        const std::vector<eng::Transform*>& transforms) {
  size_t vertexTotal = 0, indexTotal = 0;
  for (const auto& m : meshes)
    if (m) {
      vertexTotal += m->vertices().size();
      indexTotal += m->triangles().size();
    }
  // Both buffers get their full size up front, because copy writes into existing elements and
  // rejects a range that does not fit.
  std::vector<glm::vec3> vertices(vertexTotal);
  std::vector<std::uint32_t> triangles(indexTotal);
  int v = 0, t = 0;
  for (size_t k = 0; k < meshes.size() && k < transforms.size(); ++k) {
    if (!meshes[k]) continue;
    const eng::Mesh& mesh = *meshes[k];
    const eng::Transform* place = transforms[k];
    copy<glm::vec3>(&vertices, &mesh.vertices(), v, mesh.vertexCount(),
                    [place](const glm::vec3& p) { return place->TransformPoint(p); });
    // Indices count from the start of their own mesh, so they move up by the vertices already
    // written. After a mesh of 4 vertices, index 0 of the next one becomes 4.
    const auto offset = static_cast<std::uint32_t>(v);
    copy<std::uint32_t>(&triangles, &mesh.triangles(), t, static_cast<int>(mesh.triangles().size()),
                        [offset](const std::uint32_t& i) { return i + offset; });
    v += mesh.vertexCount();
    t += static_cast<int>(mesh.triangles().size());
  }
  auto merged = std::make_shared<eng::Mesh>("Combined");
  merged->setVertices(std::move(vertices));
  merged->setTriangles(std::move(triangles));
  merged->RecalculateBounds();
  if (target) target->setSharedMesh(merged);
  return merged;
}
