/*
 * Takes work from other threads and runs it on the main one. Call finds the current dispatcher
 * under a static lock and queues the item there, and the coroutine begun in Start drains the
 * queues pass by pass.
 */
#include "services/MainThread.h"

#include <spdlog/spdlog.h>

eng::Ref<MainThread> MainThread::Instance;

std::mutex MainThread::dispatcherLock_;
MainThread* MainThread::dispatcher_ = nullptr;

void MainThread::Awake() {
  Instance = eng::Ref<MainThread>(this);
  const std::lock_guard<std::mutex> guard(dispatcherLock_);
  dispatcher_ = this;
}

void MainThread::Start() { StartCoroutine(Executor(), "Executor"); }

void MainThread::OnDestroy() {
  const std::lock_guard<std::mutex> guard(dispatcherLock_);
  // A newer dispatcher may have taken the pointer over, and its entry must stay.
  if (dispatcher_ == this) dispatcher_ = nullptr;
}

void MainThread::Call(Action action) {
  // Held until the item is queued, so OnDestroy cannot finish while the dispatcher is in use.
  const std::lock_guard<std::mutex> guard(dispatcherLock_);
  if (dispatcher_)
    dispatcher_->Enqueue(std::move(action));
  else
    spdlog::warn("MainThread: no dispatcher, work dropped");
}

void MainThread::Call(ActionWith action, std::any argument) {
  const std::lock_guard<std::mutex> guard(dispatcherLock_);
  if (dispatcher_)
    dispatcher_->Enqueue(std::move(action), std::move(argument));
  else
    spdlog::warn("MainThread: no dispatcher, work dropped");
}

void MainThread::Enqueue(Action action) {
  const std::lock_guard<std::mutex> guard(actionsLock_);
  actions_.push_back(std::move(action));
}

void MainThread::Enqueue(ActionWith action, std::any argument) {
  const std::lock_guard<std::mutex> guard(pairsLock_);
  pairs_.emplace_back(std::move(action), std::move(argument));
}

int MainThread::RunPass() {
  int ran = 0;
  // Pairs go first: a plain function queued by a pair runs in this pass, while a pair queued by a
  // plain function waits for the next.
  for (std::pair<ActionWith, std::any> item; PopFront(pairsLock_, pairs_, item); ++ran) item.first(item.second);
  for (Action item; PopFront(actionsLock_, actions_, item); ++ran) item();
  return ran;
}

// Real time: a reward paid while the game is paused must still arrive.
eng::Routine MainThread::Executor() {
  for (;;) {
    RunPass();
    co_await eng::RealSeconds(kPeriod);
  }
}

void MainThread::Describe(eng::ClassBuilder<MainThread>&) {}
