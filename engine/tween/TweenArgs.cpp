/*
 * Builds tween arguments from a JSON hash or a curve name and applies them to a vector. FromHash
 * fills a local object key by key, so a throw part way leaves the caller with nothing half set.
 */
#include "engine/tween/TweenArgs.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace eng {

namespace {

// Accepts whole numbers as well as fractions, so -1000 and 1.5 both pass; a number in quotes does
// not.
float Number(const std::string& key, const nlohmann::json& v) {
  if (!v.is_number()) throw std::invalid_argument("tween argument \"" + key + "\" must be a number, got " + v.dump());
  return v.get<float>();
}

}  // namespace

TweenArgs& TweenArgs::EaseCurve(std::string_view name) {
  const auto type = Ease::FromName(name);
  if (!type) throw std::invalid_argument("unknown ease type \"" + std::string(name) + "\"");
  easeType = *type;
  return *this;
}

TweenArgs TweenArgs::FromHash(const nlohmann::json& hash) {
  if (!hash.is_object()) throw std::invalid_argument("tween arguments must be a hash, got " + hash.dump());
  TweenArgs args;
  for (const auto& [key, value] : hash.items()) {
    std::string k = key;
    // Only the copy is lowered, so error messages quote the key as it was written. Spellings that
    // come out alike, or "a" beside "alpha", are all accepted, and the one visited last wins.
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    if (k == "x")
      args.x = Number(key, value);
    else if (k == "y")
      args.y = Number(key, value);
    else if (k == "z")
      args.z = Number(key, value);
    else if (k == "a" || k == "alpha")
      args.a = Number(key, value);
    else if (k == "time")
      args.time = Number(key, value);
    else if (k == "delay")
      args.delay = Number(key, value);
    else if (k == "easetype") {
      if (!value.is_string())
        throw std::invalid_argument("tween argument \"easeType\" must be a name, got " + value.dump());
      args.EaseCurve(value.get<std::string>());
    } else if (k == "islocal") {
      if (!value.is_boolean()) throw std::invalid_argument("tween argument \"islocal\" must be true or false");
      args.isLocal = value.get<bool>();
    } else {
      throw std::invalid_argument("unknown tween argument \"" + key + "\"");
    }
  }
  return args;
}

// With only y set to 5, a base of (1, 2, 3) becomes (1, 5, 3).
glm::vec3 TweenArgs::Apply(glm::vec3 base) const {
  if (x) base.x = *x;
  if (y) base.y = *y;
  if (z) base.z = *z;
  return base;
}

}  // namespace eng
