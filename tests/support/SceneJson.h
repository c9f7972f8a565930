#pragma once

// Pieces of scene files for the tests' small fixture scenes: a component by type with its fields,
// and an object with its components and children.

#include <nlohmann/json.hpp>
#include <string>

namespace skytest {

inline nlohmann::json Comp(const std::string& type, nlohmann::json fields = nlohmann::json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

inline nlohmann::json Obj(const std::string& id, nlohmann::json components = nlohmann::json::array(),
                          bool active = true, nlohmann::json children = nlohmann::json::array()) {
  return {{"id", id},
          {"name", id},
          {"active", active},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

}  // namespace skytest
