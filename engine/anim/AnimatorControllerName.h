#pragma once

#include <string>

#include "engine/anim/AnimatorError.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/scene/Resources.h"

namespace eng {

// A scene field naming an animator controller asset (assets/animators/NAME.json). The asset is read
// when the animator wakes, through the animation system's cache.
struct AnimatorControllerName {
  std::string name;
};

template <>
struct FieldCodec<AnimatorControllerName> {
  static void Read(const nlohmann::json& j, AnimatorControllerName& v, LoadContext& ctx) {
    if (j.is_null()) return v.name.clear();
    if (!j.is_string()) throw FieldError("expected an animator controller name, got " + j.dump());
    const std::string name = j.get<std::string>();
    if (!name.empty() && !ctx.resources().Find("animators", name, {".json"}))
      throw FieldError("no animator controller \"" + name + "\" in assets/animators");
    v.name = name;
  }
  static nlohmann::json Write(const AnimatorControllerName& v) { return v.name; }
};

}  // namespace eng
