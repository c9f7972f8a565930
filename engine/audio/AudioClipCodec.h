#pragma once

#include <memory>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/reflect/FieldCodec.h"

namespace eng {

// Clip fields are written by clip name in scene files; an unknown name fails the load, naming it.
// With an audio system, clips come from its cache, so each file is read once per run.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<AudioClip>& v, LoadContext& ctx) {
    if (j.is_null()) return v.reset();
    if (!j.is_string()) throw FieldError("expected an audio clip name, got " + j.dump());
    const std::string name = j.get<std::string>();
    try {
      if (AudioSystem* audio = ctx.engine() ? ctx.engine()->GetSystem<AudioSystem>() : nullptr) {
        v = audio->clips().Load(name);
        return;
      }
      const auto file = AudioClips::Locate(ctx.resources(), name);
      if (!file) throw FieldError(AudioClips::MissingMessage(name));
      v = AudioClip::Load(name, *file);
    } catch (const std::runtime_error& e) {
      throw FieldError(e.what());
    }
  }
  static nlohmann::json Write(const std::shared_ptr<AudioClip>& v) {
    return v ? nlohmann::json(v->name()) : nlohmann::json();
  }
};

}  // namespace eng
