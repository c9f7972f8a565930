#pragma once

#include <string>

// The promotion code; compared without regard to letter case.
struct Promo {
  static constexpr bool kIsRecord = true;

  bool isEnabled = false;
  int PromoCoins = 0;
  std::string PromoCode;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("isEnabled", s.isEnabled);
    v("PromoCoins", s.PromoCoins);
    v("PromoCode", s.PromoCode);
  }
};
