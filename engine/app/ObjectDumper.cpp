/*
 * Walks the world's objects through ObjectPath and prints one line of JSON for each.
 */
#include "engine/app/ObjectDumper.h"

#include "engine/app/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

using nlohmann::ordered_json;

ordered_json ObjectDumper::Describe(const GameObject& go, const std::string& path) {
  ordered_json components = ordered_json::array();
  // A component without type info is listed as an empty name, so the list keeps the object's
  // component count and order.
  for (const auto& c : go.components()) components.push_back(c->typeInfo() ? c->typeInfo()->name : "");
  return {{"path", path},
          {"name", go.name()},
          {"tag", go.tag()},
          {"layer", go.layer()},
          {"active", go.activeInHierarchy()},
          {"components", std::move(components)}};
}

void ObjectDumper::Write(const World& world, std::ostream& out) {
  ObjectPath::ForEach(world, [&out](GameObject& go, const std::string& path) {
    // Indent -1 keeps the JSON on one line. The replace handler substitutes invalid UTF-8 where
    // the default would throw, so a bad name cannot end the dump.
    out << Describe(go, path).dump(-1, ' ', false, ordered_json::error_handler_t::replace) << '\n';
  });
  out.flush();
}

}  // namespace eng
