#pragma once

#include <string>

// The exit page shown in a web view, per screen orientation.
struct ExitPage {
  static constexpr bool kIsRecord = true;

  std::string Landscape_Link;
  std::string Portrait_Link;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("Landscape_Link", s.Landscape_Link);
    v("Portrait_Link", s.Portrait_Link);
  }
};
