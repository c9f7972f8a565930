#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/schedule/Routine.h"

namespace eng {

class Behaviour;
class Time;
struct MethodInfo;

// Scheduled calls (Invoke / InvokeRepeating) and timed routines of every behaviour, in scaled time.
// Pending calls sit in a min-heap, so a frame costs only the calls that are due.
class Scheduler {
 public:
  explicit Scheduler(const Time& time);
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // period < 0: once. Unknown method names log a warning and schedule nothing.
  void Invoke(Behaviour& owner, std::string_view method, float delay, float period = -1.f);
  void CancelInvoke(const Behaviour& owner);
  void CancelInvoke(const Behaviour& owner, std::string_view method);
  bool IsInvoking(const Behaviour& owner) const;
  bool IsInvoking(const Behaviour& owner, std::string_view method) const;

  RoutineId Start(Behaviour& owner, Routine routine, std::string_view tag = {});
  void Stop(RoutineId id);
  void Stop(const Behaviour& owner, std::string_view tag);
  void StopAll(const Behaviour& owner);
  bool IsRunning(RoutineId id) const;

  // Everything of a behaviour that is going away.
  void Forget(const Behaviour& owner);

  // Runs the calls that are due, then resumes routines whose wait is over.
  void Tick();

  size_t pendingInvokes() const { return liveInvokes_; }
  size_t runningRoutines() const;

 private:
  struct Call {
    Behaviour* owner = nullptr;
    const MethodInfo* method = nullptr;
    double due = 0.0;
    float period = -1.f;
    std::uint32_t generation = 0;
    bool live = false;
  };
  struct HeapItem {
    double due;
    std::uint64_t seq;
    std::uint32_t slot;
    std::uint32_t generation;
  };
  struct RoutineSlot {
    RoutineId id;
    Behaviour* owner;
    Routine::Handle handle;
    std::string tag;
    bool dead = false;
  };

  void Push(std::uint32_t slot);
  void FreeSlot(std::uint32_t slot);
  void RunDueCalls();
  void ResumeRoutines();
  bool WaitOver(const RoutineWait& w) const;
  void Resume(RoutineSlot& r);
  void DestroyDeadRoutines();
  void DropOwnerSlot(const Behaviour* owner, std::uint32_t slot);

  const Time& time_;
  double scaledNow_ = 0.0, realNow_ = 0.0;
  int frameNow_ = 0;
  std::vector<Call> calls_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<HeapItem> heap_;
  std::vector<HeapItem> incoming_;  // scheduled while due calls run; joins the heap after
  bool runningCalls_ = false;
  std::uint64_t seq_ = 0;
  size_t liveInvokes_ = 0;
  std::unordered_map<const Behaviour*, std::vector<std::uint32_t>> byOwner_;
  std::vector<RoutineSlot> routines_;
  RoutineId nextRoutine_ = 1;
  RoutineId resuming_ = 0;
  bool walking_ = false;  // ResumeRoutines is going through the list
};

}  // namespace eng
