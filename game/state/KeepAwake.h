#pragma once

namespace eng {
class Behaviour;
}

// The screen's sleep timeout set to "never", through the platform's OS calls.
class KeepAwake {
 public:
  static void Never(eng::Behaviour& from);
};
