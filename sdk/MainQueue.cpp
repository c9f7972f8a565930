#include "sdk/MainQueue.h"

namespace sdk {

void MainQueue::Post(Answer answer) {
  if (!answer) return;
  std::lock_guard lock(mutex_);
  waiting_.push_back(std::move(answer));
}

int MainQueue::Drain() {
  std::vector<Answer> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(waiting_);
  }
  // Unlocked while they run: a handler may post again.
  for (Answer& answer : batch) answer();
  return static_cast<int>(batch.size());
}

std::size_t MainQueue::size() const {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

}  // namespace sdk
