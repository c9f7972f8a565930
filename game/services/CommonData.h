#pragma once

#include <string>

#include "services/ExitPage.h"
#include "services/MenuAd.h"
#include "services/MiniMoreGames.h"

// The document all the publisher's games share: house ad, exit page, more-games links.
struct CommonData {
  static constexpr bool kIsRecord = true;

  ::MenuAd MenuAd;
  ::ExitPage ExitPage;
  std::string MoreGames;
  ::MiniMoreGames MiniMoreGames;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("MenuAd", s.MenuAd);
    v("ExitPage", s.ExitPage);
    v("MoreGames", s.MoreGames);
    v("MiniMoreGames", s.MiniMoreGames);
  }
};
