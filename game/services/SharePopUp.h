#pragma once

#include <string>
#include <vector>

// When the share dialog may appear and what it says.
struct SharePopUp {
  static constexpr bool kIsRecord = true;

  std::vector<int> levelNumbers;
  std::string message;
  int Coins = 0;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("levelNumbers", s.levelNumbers);
    v("message", s.message);
    v("Coins", s.Coins);
  }
};
