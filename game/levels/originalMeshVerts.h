#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/reflect/FieldCodec.h"

// One deformable mesh's vertex positions as they were at set-up: the limit every dent is held to.
struct originalMeshVerts {
  std::vector<glm::vec3> meshVerts;
};

template <>
struct eng::FieldCodec<originalMeshVerts> {
  static void Read(const nlohmann::json& j, originalMeshVerts& v, LoadContext& ctx) {
    FieldCodec<std::vector<glm::vec3>>::Read(j.at("meshVerts"), v.meshVerts, ctx);
  }
  static nlohmann::json Write(const originalMeshVerts& v) {
    return {{"meshVerts", FieldCodec<std::vector<glm::vec3>>::Write(v.meshVerts)}};
  }
};
