#pragma once

#include <optional>
#include <string>

namespace eng {

// "OBJECT/Component.Member" split into its parts; OBJECT may itself hold slashes.
struct FieldPath {
  std::string object;
  std::string component;
  std::string member;

  static std::optional<FieldPath> Parse(const std::string& text) {
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos || slash == 0) return std::nullopt;
    const size_t dot = text.find('.', slash);
    if (dot == std::string::npos || dot == slash + 1 || dot + 1 == text.size()) return std::nullopt;
    return FieldPath{text.substr(0, slash), text.substr(slash + 1, dot - slash - 1), text.substr(dot + 1)};
  }
  // "Transform" and "GameObject" name the parts every object has.
  bool builtIn() const { return component == "Transform" || component == "GameObject"; }
};

}  // namespace eng
