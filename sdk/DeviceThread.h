#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "sdk/MainQueue.h"

namespace sdk {

// Where the desktop stand-ins do a device's work: one worker thread runs their jobs in order, off
// the caller's stack, and posts each job's answer to the main queue. The thread starts with the
// first job, so an engine that never asks costs no thread.
class DeviceThread {
 public:
  // Runs on the worker; returns what the main thread is to run (or nothing).
  using Job = std::function<MainQueue::Answer()>;

  explicit DeviceThread(MainQueue& answers) : answers_(answers) {}
  DeviceThread(const DeviceThread&) = delete;
  DeviceThread& operator=(const DeviceThread&) = delete;
  ~DeviceThread() { Stop(); }

  void Run(Job job);
  // An answer with no work before it: it still travels through the worker.
  void Answer(MainQueue::Answer answer);
  // Waits until every job queued so far has posted its answer.
  void Settle();
  // Finishes the queued jobs and joins; later jobs are dropped.
  void Stop();

  std::thread::id workerId() const { return thread_.get_id(); }

 private:
  void Loop();

  MainQueue& answers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopped_ = false;
  std::thread thread_;
};

}  // namespace sdk
