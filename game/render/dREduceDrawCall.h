#pragma once

#include <spdlog/spdlog.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabCodec.h"

namespace eng {
class MeshFilter;
}

// Merges the meshes of every object below it (itself included) into one new object made from
// EmptyCombinedPrefab, then hides the sources: one draw instead of many.
class dREduceDrawCall : public eng::Behaviour {
 public:
  eng::Prefab EmptyCombinedPrefab;

  void Start() override;

  // Concatenates the meshes in world space (vertices converted by their transforms, indices
  // shifted by the vertices before them), assigns the result to `target` and returns it.
  std::shared_ptr<eng::Mesh> mergeMEshes(eng::MeshFilter* target, const std::vector<std::shared_ptr<eng::Mesh>>& meshes,
                                         const std::vector<eng::Transform*>& transforms);

  // destination[destStart + i] = convert(source[i]) for i < Size; "Null" in the log when an array is missing.
  template <class T>
  static void copy(std::vector<T>* destination, const std::vector<T>* source, int destStart, int Size,
                   const std::function<T(const T&)>& convert = nullptr);

  static void Describe(eng::ClassBuilder<dREduceDrawCall>& c) {
    c.Field("EmptyCombinedPrefab", &dREduceDrawCall::EmptyCombinedPrefab);
  }
};

template <class T>
void dREduceDrawCall::copy(std::vector<T>* destination, const std::vector<T>* source, int destStart, int Size,
                           const std::function<T(const T&)>& convert) {
  if (!destination || !source) {
    spdlog::info("Null");
    return;
  }
  if (destStart < 0 || Size < 0 || static_cast<size_t>(destStart) + static_cast<size_t>(Size) > destination->size() ||
      static_cast<size_t>(Size) > source->size()) {
    spdlog::error("dREduceDrawCall.copy: {} elements at {} do not fit ({} -> {})", Size, destStart, source->size(),
                  destination->size());
    return;
  }
  for (size_t i = 0; i < static_cast<size_t>(Size); ++i)
    (*destination)[static_cast<size_t>(destStart) + i] = convert ? convert((*source)[i]) : (*source)[i];
}
