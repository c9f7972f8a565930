#pragma once

namespace soundgen {

// Envelope: linear attack, exponential decay (per second), linear release at the end.
struct Env {
  double attack = 0.005;
  double decay = 0.0;
  double release = 0.01;
};

}  // namespace soundgen
