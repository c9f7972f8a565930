#pragma once

#include <string>
#include <vector>

// When the rate dialog may appear and what it says.
struct RatePopUp {
  static constexpr bool kIsRecord = true;

  bool isEnabled = false;
  std::vector<int> levelNumbers;
  std::string message;
  int Coins = 0;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("isEnabled", s.isEnabled);
    v("levelNumbers", s.levelNumbers);
    v("message", s.message);
    v("Coins", s.Coins);
  }
};
