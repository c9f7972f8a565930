#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

using RoutineId = std::uint64_t;

// What a suspended routine waits for. The scheduler checks it once per frame, after the frame ticks.
struct RoutineWait {
  enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, Until };
  Kind kind = Kind::None;
  double until = 0.0;                // ScaledSeconds / RealSeconds: resume at or after this clock
  int afterFrame = 0;                // NextFrame: resume in a later frame than this one
  std::function<bool()> ready;       // Until: resume once this says so
};

// A timed routine: a C++20 coroutine returning Routine, started by Behaviour::StartCoroutine.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    // Clocks, filled in by the scheduler before the body first runs.
    const double* scaledNow = nullptr;
    const double* realNow = nullptr;
    const int* frameNow = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Base of the awaitables: suspends and records the wait in the promise.
struct RoutineAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time (held while the time scale is 0).
struct Seconds : RoutineAwaiter {
  explicit Seconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = {RoutineWait::Kind::ScaledSeconds, *p.scaledNow + seconds, 0, {}};
  }
  float seconds;
};

// Waits this many seconds of unscaled time.
struct RealSeconds : RoutineAwaiter {
  explicit RealSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = {RoutineWait::Kind::RealSeconds, *p.realNow + seconds, 0, {}};
  }
  float seconds;
};

// Resumes in the next frame.
struct NextFrame : RoutineAwaiter {
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = {RoutineWait::Kind::NextFrame, 0.0, *p.frameNow, {}};
  }
};

// Resumes once the predicate holds; web requests and other asynchronous work await through this.
struct Until : RoutineAwaiter {
  explicit Until(std::function<bool()> pred) : ready(std::move(pred)) {}
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = {RoutineWait::Kind::Until, 0.0, *p.frameNow, ready};
  }
  std::function<bool()> ready;
};

}  // namespace eng
