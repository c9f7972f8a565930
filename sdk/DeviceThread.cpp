/*
 * One worker takes jobs first in, first out; a single mutex guards the queue and both flags. Run
 * wakes the worker, and Loop posts each answer to the main queue.
 */
#include "sdk/DeviceThread.h"

#include <spdlog/spdlog.h>

namespace sdk {

void DeviceThread::Run(Job job) {
  std::lock_guard lock(mutex_);
  if (stopped_) {
    spdlog::warn("sdk: device stopped, a request is dropped");
    return;
  }
  jobs_.push_back(std::move(job));
  if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  wake_.notify_one();
}

void DeviceThread::Answer(MainQueue::Answer answer) {
  Run([answer = std::move(answer)]() mutable { return std::move(answer); });
}

void DeviceThread::Settle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void DeviceThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    wake_.notify_one();
  }
  // Joined without the lock, because Loop needs the mutex to finish.
  if (thread_.joinable()) thread_.join();
}

void DeviceThread::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopped_ || !jobs_.empty(); });
    // An empty queue here means Stop was called; jobs queued earlier still run first.
    if (jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    MainQueue::Answer answer = job ? job() : nullptr;
    // Posted before busy_ clears, so Settle cannot return ahead of the answer.
    answers_.Post(std::move(answer));
    job = nullptr;  // what it captured goes here, not under the lock
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace sdk
