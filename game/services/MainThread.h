#pragma once

#include <any>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// Runs work handed over from other threads (network, games-services and native callbacks) on the
// main thread. Two queues, each with its own lock: (function, argument) pairs and plain functions.
// Every 0.01 s of real time the executor runs and removes, one by one, every pair and then every
// plain function. A queue is locked only while an item goes in or out, never while one runs, so a
// running item may queue more; what lands in the queue being drained runs in the same pass.
class MainThread : public eng::Behaviour {
 public:
  using Action = std::function<void()>;
  using ActionWith = std::function<void(const std::any&)>;

  static eng::Ref<MainThread> Instance;
  static constexpr float kPeriod = 0.01f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Any thread. Without a dispatcher (none created yet, or gone) the work is dropped with a log line.
  static void Call(Action action);
  static void Call(ActionWith action, std::any argument);

  // Queues on this dispatcher; any thread.
  void Enqueue(Action action);
  void Enqueue(ActionWith action, std::any argument);
  // One pass of the executor; returns how many items ran.
  int RunPass();

  static void Describe(eng::ClassBuilder<MainThread>& c);

 private:
  eng::Routine Executor();
  template <class Item>
  static bool PopFront(std::mutex& lock, std::deque<Item>& queue, Item& out) {
    const std::lock_guard<std::mutex> guard(lock);
    if (queue.empty()) return false;
    out = std::move(queue.front());
    queue.pop_front();
    return true;
  }

  // Instance as other threads see it: its life token is for the main thread only.
  static std::mutex dispatcherLock_;
  static MainThread* dispatcher_;

  std::mutex pairsLock_;
  std::deque<std::pair<ActionWith, std::any>> pairs_;
  std::mutex actionsLock_;
  std::deque<Action> actions_;
};
