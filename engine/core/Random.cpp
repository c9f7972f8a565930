#include "engine/core/Random.h"

namespace eng {

int Random::Range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  // Own mapping (not std::uniform_int_distribution) so draws are the same with every standard library.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float Random::Range(float lo, float hi) {
  const double unit = Next() / 4294967295.0;
  return static_cast<float>(lo + (hi - lo) * unit);
}

}  // namespace eng
