#pragma once

#include <optional>
#include <string>

// The current version string per processor family; absent means no check.
struct Version {
  static constexpr bool kIsRecord = true;

  std::optional<std::string> armv7;
  std::optional<std::string> x86;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("armv7", s.armv7);
    v("x86", s.x86);
  }
};
