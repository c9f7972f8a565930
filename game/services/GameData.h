#pragma once

// The services layer's own record: whether the player rated the game and used a promotion code.
struct GameData {
  static constexpr bool kIsRecord = true;

  bool isPromoCodeApplied = false;
  bool isRated = false;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("isPromoCodeApplied", s.isPromoCodeApplied);
    v("isRated", s.isRated);
  }
};
