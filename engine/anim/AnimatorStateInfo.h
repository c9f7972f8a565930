#pragma once

#include <string>
#include <string_view>

namespace eng {

// A snapshot of one state of a layer, as the state queries return it. Empty (IsName always false)
// when there is no such state, e.g. the next state while no cross-fade runs.
struct AnimatorStateInfo {
  std::string name;
  std::string layerName;
  // 0 at the start of the clip, 1 at its end; beyond 1 for looping states, held at 1 otherwise.
  float normalizedTime = 0.f;
  float length = 0.f;
  float speed = 1.f;
  bool loop = false;

  bool valid() const { return !name.empty(); }
  // Accepts the bare state name or "Layer.State".
  bool IsName(std::string_view n) const {
    if (!valid()) return false;
    if (n == name) return true;
    return n.size() == layerName.size() + 1 + name.size() && n.substr(0, layerName.size()) == layerName &&
           n[layerName.size()] == '.' && n.substr(layerName.size() + 1) == name;
  }
};

}  // namespace eng
