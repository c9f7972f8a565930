#pragma once

#include <array>
#include <cstdint>

namespace eng {

class Mesh;

// Internal: everything a built Bullet shape depends on; a different key means the shape is rebuilt.
struct ShapeKey {
  int kind = -1;
  std::array<float, 8> values{};
  const Mesh* mesh = nullptr;
  std::uint64_t meshVersion = 0;
  bool convex = false;
  bool operator==(const ShapeKey&) const = default;
};

}  // namespace eng
