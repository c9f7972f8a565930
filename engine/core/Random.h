#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The one seedable generator every random draw of the game comes from.
class Random {
 public:
  explicit Random(std::uint32_t seed = 0) : gen_(seed) {}
  void Seed(std::uint32_t seed) { gen_.seed(seed); }
  // Uniform in [lo, hiExclusive); returns lo when the range is empty.
  int Range(int lo, int hiExclusive);
  // Uniform in [lo, hi], both ends included.
  float Range(float lo, float hi);
  // Uniform in [0, 1].
  float Value() { return Range(0.f, 1.f); }

 private:
  std::uint32_t Next() { return static_cast<std::uint32_t>(gen_()); }
  std::mt19937 gen_;
};

}  // namespace eng
