/*
 * Reads a prefab field by looking its name up through the load context's resources, and writes it
 * back as that name.
 */
#pragma once

#include "engine/reflect/FieldCodec.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"

namespace eng {

// Prefab fields are written by name (assets/prefabs/NAME.json); null leaves the field empty.
template <>
struct FieldCodec<Prefab> {
  static void Read(const nlohmann::json& j, Prefab& v, LoadContext& ctx) {
    if (j.is_null()) {
      v = Prefab();
      return;
    }
    if (!j.is_string()) throw FieldError("expected a prefab name, got " + j.dump());
    try {
      v = ctx.resources().LoadPrefab(j.get<std::string>());
    } catch (const SceneError& e) {
      // Rethrown as the error type used for bad field values, keeping the message that says which
      // prefab or file failed.
      throw FieldError(e.what());
    }
  }
  static nlohmann::json Write(const Prefab& v) { return v ? nlohmann::json(v.name()) : nlohmann::json(); }
};

}  // namespace eng
