#pragma once

#include <functional>
#include <vector>

namespace eng {

// Listeners added in code (a button's onClick).
class UiEvent {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke() const {
    const auto copy = listeners_;  // a listener may add or remove listeners
    for (const auto& l : copy) l();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace eng
