/*
 * Runs delayed method calls and coroutines for behaviours, once per Tick, with due calls before
 * routines. Calls live in reusable slots, are ordered by a heap of due times and are indexed by
 * owner for cancelling. Cancelling does not search the heap: it raises the slot's generation, and
 * the outdated heap item is skipped when it surfaces. Routines sit in a list and are first marked
 * dead, then destroyed once none is being resumed or walked. Both kinds hold raw owner pointers,
 * so Forget has to be called before an owner goes away.
 */
#include "engine/schedule/Scheduler.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

namespace {
// Min-heap on (due, seq): earlier first, and calls due together run in the order they were made.
bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
}  // namespace

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
}

// The method is looked up now, so a wrong name is reported here and not when the call falls due. A
// negative delay counts as 0, and even then the call waits for RunDueCalls. A negative period
// means the call runs once.
void Scheduler::Invoke(Behaviour& owner, std::string_view method, float delay, float period) {
  const MethodInfo* m = owner.typeInfo() ? owner.typeInfo()->FindMethod(method) : nullptr;
  if (!m || m->arg != ArgKind::None) {
    spdlog::warn("Invoke: {} on \"{}\" has no method \"{}\" without arguments",
                 owner.typeInfo() ? owner.typeInfo()->name : "component", owner.name(), method);
    return;
  }
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(calls_.size());
    calls_.emplace_back();
  }
  Call& c = calls_[slot];
  c.owner = &owner;
  c.method = m;
  c.due = time_.time() + std::max(0.f, delay);
  c.period = period;
  c.live = true;
  ++liveInvokes_;
  byOwner_[&owner].push_back(slot);
  Push(slot);
}

// Items pushed while calls are running are held in incoming_ until the pass ends. Without this, a
// method that invokes itself with delay 0 would keep the loop in RunDueCalls going forever.
void Scheduler::Push(std::uint32_t slot) {
  HeapItem item{calls_[slot].due, seq_++, slot, calls_[slot].generation};
  if (runningCalls_) {
    incoming_.push_back(item);
    return;
  }
  heap_.push_back(item);
  std::push_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return Later(a, b); });
}

// Leaves byOwner_ alone, so callers remove the slot there themselves. The generation survives
// reuse, which keeps an old heap item from firing the slot's next call.
void Scheduler::FreeSlot(std::uint32_t slot) {
  Call& c = calls_[slot];
  if (!c.live) return;
  c.live = false;
  ++c.generation;  // invalidates the heap item
  c.owner = nullptr;
  --liveInvokes_;
  freeSlots_.push_back(slot);
}

void Scheduler::DropOwnerSlot(const Behaviour* owner, std::uint32_t slot) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  auto& v = it->second;
  v.erase(std::remove(v.begin(), v.end(), slot), v.end());
  if (v.empty()) byOwner_.erase(it);
}

void Scheduler::CancelInvoke(const Behaviour& owner) {
  auto it = byOwner_.find(&owner);
  if (it == byOwner_.end()) return;
  for (std::uint32_t s : it->second) FreeSlot(s);
  byOwner_.erase(it);
}

void Scheduler::CancelInvoke(const Behaviour& owner, std::string_view method) {
  auto it = byOwner_.find(&owner);
  if (it == byOwner_.end()) return;
  auto& v = it->second;
  std::erase_if(v, [&](std::uint32_t s) {
    if (calls_[s].method->name != method) return false;
    FreeSlot(s);
    return true;
  });
  if (v.empty()) byOwner_.erase(it);
}

// Enough as a test because an owner's entry is erased as soon as its last slot goes.
bool Scheduler::IsInvoking(const Behaviour& owner) const { return byOwner_.count(&owner) > 0; }

bool Scheduler::IsInvoking(const Behaviour& owner, std::string_view method) const {
  auto it = byOwner_.find(&owner);
  if (it == byOwner_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](std::uint32_t s) { return calls_[s].method->name == method; });
}

void Scheduler::RunDueCalls() {
  const double now = time_.time();
  auto later = [](auto& a, auto& b) { return Later(a, b); };
  runningCalls_ = true;
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    const HeapItem item = heap_.back();
    heap_.pop_back();
    Call& c = calls_[item.slot];
    if (!c.live || c.generation != item.generation) continue;
    // Copied out because FreeSlot clears the owner, and the called method may grow calls_ and
    // leave c dangling.
    Behaviour* owner = c.owner;
    const MethodInfo* method = c.method;
    // Rescheduling before the call lets the method cancel its own repeat. The next time counts
    // from the due time, not from now, so repeats do not drift: due at 1.0 with period 0.5 but run
    // at 1.1, the next is due at 1.5. After a long frame, missed repeats are caught up one per
    // pass.
    if (c.period >= 0.f) {
      // A zero period repeats once per frame, never twice in one.
      c.due = std::max(c.due + c.period, c.period > 0.f ? 0.0 : now + 1e-9);
      Push(item.slot);
    } else {
      // Released before the call, so the method can invoke itself again and IsInvoking no longer
      // counts this call.
      DropOwnerSlot(owner, item.slot);
      FreeSlot(item.slot);
    }
    // A throwing call disables its behaviour and cancels its calls; the heap stays as it is.
    Guarded(*owner, method->name, [&] { method->call(*owner, CallArg{}); });
  }
  runningCalls_ = false;
  for (const HeapItem& i : incoming_) {
    heap_.push_back(i);
    std::push_heap(heap_.begin(), heap_.end(), later);
  }
  incoming_.clear();
}

// Takes over the coroutine frame; an empty routine gives 0. The promise keeps pointers to the
// scheduler's clock members, which must be filled before the first resume because the awaiters
// read them. The id is returned even if the routine already finished in its first run.
RoutineId Scheduler::Start(Behaviour& owner, Routine routine, std::string_view tag) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  scaledNow_ = time_.time();
  realNow_ = time_.unscaledTime();
  frameNow_ = time_.frameCount();
  auto& p = h.promise();
  p.scaledNow = &scaledNow_;
  p.realNow = &realNow_;
  p.frameNow = &frameNow_;
  const RoutineId id = nextRoutine_++;
  routines_.push_back(RoutineSlot{id, &owner, h, std::string(tag)});
  // Runs at once up to its first wait, as callers expect.
  Resume(routines_.back());
  return id;
}

void Scheduler::Resume(RoutineSlot& r) {
  // Copied before resuming, since r may refer into routines_ and a routine started by this one can
  // reallocate it.
  const RoutineId id = r.id;
  const Routine::Handle h = r.handle;
  Behaviour* owner = r.owner;
  const RoutineId outer = resuming_;  // a routine may start another
  resuming_ = id;
  h.resume();
  resuming_ = outer;
  const std::exception_ptr error = std::exchange(h.promise().error, nullptr);
  if (error || h.done()) {
    // The vector may have grown during the resume; find the slot again.
    for (auto& s : routines_)
      if (s.id == id) s.dead = true;
  }
  // Reported last: disabling the owner stops its routines, which may free this one.
  if (error) Guarded(*owner, "routine", [&] { std::rethrow_exception(error); });
}

// A routine that awaits Seconds(0.5) at time 2.0 resumes in the first frame whose time is 2.5 or
// more. NextFrame awaited in frame 7 is over from frame 8 on, so it cannot resume twice in one
// frame.
bool Scheduler::WaitOver(const RoutineWait& w) const {
  switch (w.kind) {
    case RoutineWait::Kind::ScaledSeconds: return time_.time() >= w.until;
    case RoutineWait::Kind::RealSeconds: return time_.unscaledTime() >= w.until;
    case RoutineWait::Kind::NextFrame: return time_.frameCount() > w.afterFrame;
    case RoutineWait::Kind::Until: return !w.ready || w.ready();
    case RoutineWait::Kind::None: return true;
  }
  return true;
}

void Scheduler::ResumeRoutines() {
  const size_t count = routines_.size();  // routines started now wait for the next frame
  walking_ = true;  // stopped routines are only marked until the walk ends
  for (size_t i = 0; i < count; ++i) {
    // The dead check also covers routines stopped by an earlier one in this walk. Nothing is
    // erased meanwhile, so the indexes stay valid.
    if (routines_[i].dead || !WaitOver(routines_[i].handle.promise().wait)) continue;
    scaledNow_ = time_.time();
    realNow_ = time_.unscaledTime();
    frameNow_ = time_.frameCount();
    RoutineSlot copy = routines_[i];
    Resume(copy);
  }
  walking_ = false;
  DestroyDeadRoutines();
}

void Scheduler::DestroyDeadRoutines() {
  std::erase_if(routines_, [](RoutineSlot& r) {
    if (!r.dead) return false;
    r.handle.destroy();
    return true;
  });
}

// Destroying a coroutine that is not suspended is undefined, so a stop made from inside a routine
// only marks it. A routine that stops itself runs on to its next wait and is not resumed after
// that.
void Scheduler::Stop(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.dead = true;
  if (!resuming_ && !walking_) DestroyDeadRoutines();
}

void Scheduler::Stop(const Behaviour& owner, std::string_view tag) {
  for (auto& r : routines_)
    if (r.owner == &owner && r.tag == tag) r.dead = true;
  if (!resuming_ && !walking_) DestroyDeadRoutines();
}

void Scheduler::StopAll(const Behaviour& owner) {
  for (auto& r : routines_)
    if (r.owner == &owner) r.dead = true;
  if (!resuming_ && !walking_) DestroyDeadRoutines();
}

// A stopped routine counts as not running even while its frame still waits to be destroyed.
bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const RoutineSlot& r) { return r.id == id && !r.dead; });
}

size_t Scheduler::runningRoutines() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.dead; }));
}

void Scheduler::Forget(const Behaviour& owner) {
  CancelInvoke(owner);
  StopAll(owner);
}

void Scheduler::Tick() {
  RunDueCalls();
  ResumeRoutines();
}

}  // namespace eng
