#pragma once

namespace eng {
class Behaviour;
}

// The screen's sleep timeout set to "never", through the device's native library.
class KeepAwake {
 public:
  static void Never(eng::Behaviour& from);
};
