#pragma once

#include "engine/fx/ParticleBurst.h"
#include "engine/reflect/FieldCodec.h"

namespace eng {

// A burst in a scene file: {"time": 0, "count": 30}; both keys optional, nothing else allowed.
template <>
struct FieldCodec<ParticleBurst> {
  static void Read(const nlohmann::json& j, ParticleBurst& v, LoadContext&) {
    if (!j.is_object()) throw FieldError("expected a burst {\"time\", \"count\"}, got " + j.dump());
    for (const auto& [key, value] : j.items()) {
      if (key == "time")
        v.time = detail::ReadNumber(value);
      else if (key == "count" && value.is_number_integer() && value.get<int>() >= 0)
        v.count = value.get<int>();
      else
        throw FieldError("burst: bad key or value \"" + key + "\": " + value.dump());
    }
  }
  static nlohmann::json Write(const ParticleBurst& v) { return {{"time", v.time}, {"count", v.count}}; }
};

}  // namespace eng
