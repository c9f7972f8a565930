#pragma once

#include <string>
#include <vector>

#include "services/Kestrel.h"

// The start-up house ad: the packages that never show it and the current ad.
struct MenuAd {
  static constexpr bool kIsRecord = true;

  std::vector<std::string> excludeMenuAds;
  ::Kestrel KestrelAd;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("excludeMenuAds", s.excludeMenuAds);
    v("KestrelAd", s.KestrelAd);
  }
};
