#pragma once

#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/AnimatorError.h"
#include "engine/app/Engine.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/scene/Resources.h"

namespace eng {

// A scene field naming an animator controller asset (assets/animators/NAME.json). The asset is read
// with the scene (through the animation system's cache when there is one), so a controller that
// names a missing clip or state fails the load, naming its file and the thing.
struct AnimatorControllerName {
  std::string name;
};

template <>
struct FieldCodec<AnimatorControllerName> {
  static void Read(const nlohmann::json& j, AnimatorControllerName& v, LoadContext& ctx) {
    if (j.is_null()) return v.name.clear();
    if (!j.is_string()) throw FieldError("expected an animator controller name, got " + j.dump());
    const std::string name = j.get<std::string>();
    if (!name.empty()) {
      try {
        AnimationSystem* system = ctx.engine() ? ctx.engine()->GetSystem<AnimationSystem>() : nullptr;
        if (system)
          system->LoadController(name);
        else
          AnimatorControllerLoader::Load(ctx.resources(), name);
      } catch (const AnimatorError& e) {
        throw FieldError(e.what());
      }
    }
    v.name = name;
  }
  static nlohmann::json Write(const AnimatorControllerName& v) { return v.name; }
};

}  // namespace eng
