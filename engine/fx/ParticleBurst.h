#pragma once

namespace eng {

// `count` particles at once when the emitter's clock passes `time` (seconds into each cycle).
struct ParticleBurst {
  float time = 0.f;
  int count = 0;
};

}  // namespace eng
