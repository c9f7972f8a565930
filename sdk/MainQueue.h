#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

// Answers of the device services waiting for the main thread. Any thread may post; the engine
// drains once per frame. A drain runs, in order, the answers that were waiting when it began;
// answers posted meanwhile (by a handler or a worker) wait for the next drain, so a handler that
// asks again cannot keep one frame busy.
class MainQueue {
 public:
  using Answer = std::function<void()>;

  void Post(Answer answer);
  // Runs the waiting answers on the calling thread; returns how many ran.
  int Drain();
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Answer> waiting_;
};

}  // namespace sdk
