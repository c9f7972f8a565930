#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The named layers (0..31) scenes and masks refer to.
class Layers {
 public:
  static std::optional<int> NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace eng
