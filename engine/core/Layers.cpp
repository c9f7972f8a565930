/*
 * Maps layer names to numbers and back through one fixed table, and builds bit masks from names.
 */
#include "engine/core/Layers.h"

#include <array>

namespace eng {

namespace {
// The position of a name is its layer number, so reordering entries changes what existing numbers
// and masks mean.
constexpr std::array<std::string_view, 32> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "EnemyIcon", "Invisible", "Ground",
    "Player", "Enemy", "Props", "Vehicle", "MiniMap", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
}  // namespace

std::optional<int> Layers::NameToLayer(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (!name.empty() && kNames[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return std::string(kNames[static_cast<size_t>(layer)]);
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // Water (4) and UI (5) give 16 | 32 = 48.
  for (auto n : names)
    if (auto l = NameToLayer(n)) mask |= 1 << *l;
  return mask;
}

}  // namespace eng
