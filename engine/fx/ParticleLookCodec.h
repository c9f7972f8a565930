/*
 * Converts a look to and from its name in JSON. The enum value is the index into
 * kParticleLookNames, so both must keep the same order.
 */
#pragma once

#include <string>

#include "engine/fx/ParticleLook.h"
#include "engine/reflect/FieldCodec.h"

namespace eng {

// Written by name in scene files ("Soft", "Star", "Ring", "Square").
template <>
struct FieldCodec<ParticleLook, void> {
  static void Read(const nlohmann::json& j, ParticleLook& v, LoadContext&) {
    if (j.is_string())
      for (size_t i = 0; i < kParticleLookNames.size(); ++i)
        if (j.get<std::string>() == kParticleLookNames[i]) {
          v = static_cast<ParticleLook>(i);
          return;
        }
    // Reached by non-strings and unknown names alike, with v left unchanged.
    throw FieldError("expected a particle look (Soft, Star, Ring or Square), got " + j.dump());
  }
  static nlohmann::json Write(const ParticleLook& v) {
    return std::string(kParticleLookNames[static_cast<size_t>(v)]);
  }
};

}  // namespace eng
