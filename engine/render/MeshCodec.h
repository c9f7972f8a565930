#pragma once

#include <memory>

#include "engine/reflect/FieldCodec.h"
#include "engine/render/Mesh.h"

namespace eng {

// Mesh fields name a primitive ("Cube", "Sphere", "Capsule", "Cylinder", "Plane"); each field gets its
// own copy, so code that edits one object's mesh leaves the others alone.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<Mesh>& v, LoadContext&) {
    if (j.is_null()) return v.reset();
    if (!j.is_string()) throw FieldError("expected a mesh name, got " + j.dump());
    v = Mesh::Primitive(j.get<std::string>());
    if (!v) throw FieldError("no mesh named \"" + j.get<std::string>() + "\" (Cube, Sphere, Capsule, Cylinder, Plane)");
  }
  static nlohmann::json Write(const std::shared_ptr<Mesh>& v) {
    return v ? nlohmann::json(v->name()) : nlohmann::json();
  }
};

}  // namespace eng
