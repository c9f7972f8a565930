#pragma once

#include <memory>

#include "engine/reflect/FieldCodec.h"
#include "engine/ui/Sprite.h"

namespace eng {

// Sprite fields are written by name in scene files.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<Sprite>& v, LoadContext& ctx) {
    if (j.is_null()) return v.reset();
    if (!j.is_string()) throw FieldError("expected a sprite name, got " + j.dump());
    v = Sprite::Load(ctx.resources(), j.get<std::string>());
  }
  static nlohmann::json Write(const std::shared_ptr<Sprite>& v) {
    return v ? nlohmann::json(v->name()) : nlohmann::json();
  }
};

}  // namespace eng
