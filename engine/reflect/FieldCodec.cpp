/*
 * Checks a reference and strips its mark: "#door" gives "door", while "#" alone throws.
 */
#include "engine/reflect/FieldCodec.h"

namespace eng::detail {

std::string RefId(const nlohmann::json& j) {
  if (!j.is_string() || j.get<std::string>().size() < 2 || j.get<std::string>()[0] != '#')
    throw FieldError("expected a reference \"#id\", got " + j.dump());
  return j.get<std::string>().substr(1);
}

}  // namespace eng::detail
