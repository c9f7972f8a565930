#pragma once

#include <memory>

#include "engine/reflect/FieldCodec.h"
#include "engine/ui/Sprite.h"

namespace eng {

// Sprite fields are written by name in scene files; a name with no picture fails the load, naming it.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<Sprite>& v, LoadContext& ctx) {
    if (j.is_null()) return v.reset();
    if (!j.is_string()) throw FieldError("expected a sprite name, got " + j.dump());
    const std::string name = j.get<std::string>();
    v = Sprite::Load(ctx.resources(), name);
    if (!v) throw FieldError("no sprite \"" + name + "\" (not in the UI kit, the generated sprites or assets/sprites)");
  }
  static nlohmann::json Write(const std::shared_ptr<Sprite>& v) {
    return v ? nlohmann::json(v->name()) : nlohmann::json();
  }
};

}  // namespace eng
