#pragma once

#include <memory>

#include "engine/reflect/FieldCodec.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"

namespace eng {

// Mesh fields name a primitive ("Cube", "Sphere", "Capsule", "Cylinder", "Plane") or a model of the
// MeshLibrary; each field gets its own copy, so code that edits one object's mesh leaves the others alone.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<Mesh>& v, LoadContext& ctx) {
    if (j.is_null()) return v.reset();
    if (!j.is_string()) throw FieldError("expected a mesh name, got " + j.dump());
    const std::string name = j.get<std::string>();
    v = Mesh::Primitive(name);
    if (v) return;
    try {
      v = MeshLibrary::Load(ctx, name);
    } catch (const std::exception& e) {
      throw FieldError("model \"" + name + "\": " + e.what());
    }
    if (!v) throw FieldError("no mesh named \"" + name + "\" (Cube, Sphere, Capsule, Cylinder, Plane or a model)");
  }
  static nlohmann::json Write(const std::shared_ptr<Mesh>& v) {
    return v ? nlohmann::json(v->name()) : nlohmann::json();
  }
};

}  // namespace eng
