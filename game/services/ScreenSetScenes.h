#pragma once

#include <string>

// The game's first scene per screen set: the scene the start-up hands over to.
struct ScreenSetScenes {
  static constexpr bool kIsRecord = true;

  std::string classic = "Splash";
  std::string services = "MenuNew";

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("classic", s.classic);
    v("services", s.services);
  }
};
