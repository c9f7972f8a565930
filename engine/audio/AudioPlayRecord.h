#pragma once

#include <string>

namespace eng {

// One play, as the play log keeps it.
struct AudioPlayRecord {
  std::string source;  // the playing source's object name
  std::string clip;
  bool oneShot = false;
  double time = 0.0;  // unscaled seconds since start
  int frame = 0;
  float volume = 1.f;
};

}  // namespace eng
