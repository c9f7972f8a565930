#pragma once

#include <array>
#include <cstdint>

namespace eng {

// Which pairs of the 32 named layers touch. Everything touches everything until told otherwise.
class CollisionMatrix {
 public:
  CollisionMatrix() { rows_.fill(0xffffffffu); }

  void IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    Set(a, b, !ignore);
    Set(b, a, !ignore);
  }
  bool Collides(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return true;
    return (rows_[static_cast<size_t>(a)] >> b) & 1u;
  }

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < 32; }
  void Set(int a, int b, bool on) {
    auto& row = rows_[static_cast<size_t>(a)];
    row = on ? (row | (1u << b)) : (row & ~(1u << b));
  }
  std::array<std::uint32_t, 32> rows_{};
};

}  // namespace eng
