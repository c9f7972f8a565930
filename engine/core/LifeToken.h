#pragma once

namespace eng {

// Shared by an object and every weak handle to it; cleared when the object is really destroyed,
// so handles can tell "still there?" without ever touching freed memory.
struct LifeToken {
  bool alive = true;
};

}  // namespace eng
