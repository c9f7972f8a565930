#include "render/MeshCombinerEditor.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

void MeshCombinerEditor::CombineMesh() {
  eng::MeshFilter* own = gameObject().GetComponent<eng::MeshFilter>();
  if (!own) {
    spdlog::error("MeshCombinerEditor on {}: the object has no MeshFilter", name());
    return;
  }
  std::vector<eng::CombineInstance> sources;
  // The own filter comes first, so its current mesh is part of the result it is replaced by.
  for (eng::MeshFilter* f : gameObject().GetComponentsInChildren<eng::MeshFilter>())
    sources.push_back({f->sharedMesh(), 0, f->transform().localToWorldMatrix()});
  auto combined = std::make_shared<eng::Mesh>("Combined");
  combined->CombineMeshes(sources);
  own->setSharedMesh(combined);
  for (eng::Transform* child : transform().children())
    if (auto* r = child->gameObject().GetComponent<eng::MeshRenderer>()) r->setEnabled(false);
}
