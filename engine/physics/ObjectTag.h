#pragma once

#include <cstdint>

namespace eng {

struct BodyState;
struct ColliderState;

// Internal: what a Bullet collision object stands for; its user pointer points here.
struct ObjectTag {
  int layer = 0;
  std::uint64_t bodyId = 0;           // 0 = static (no body anywhere above)
  bool placeholder = false;           // a body without solid colliders: simulated, never touches anything
  BodyState* body = nullptr;          // set on a body's compound object
  ColliderState* collider = nullptr;  // set on a collider's own object (static or trigger)
};

}  // namespace eng
