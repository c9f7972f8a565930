// Scheduled calls and timed routines under time scale 0 and 1, cancellation and removal.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

class Clock : public eng::Behaviour {
 public:
  // Records game time, which follows the time scale, so the tests can check when a call came as
  // well as how often.
  void Tick() { ticks.push_back(time().time()); }
  void Other() { ++others; }
  // Schedules from inside a scheduled call, with no delay.
  void Chain() { Invoke("Tick", 0.f); }
  // steps shows how far the routine got: 0 at the start, 1 after the timed wait, 2 one frame
  // later.
  eng::Routine Waits(float seconds) {
    steps.push_back(0);
    co_await eng::Seconds(seconds);
    steps.push_back(1);
    co_await eng::NextFrame();
    steps.push_back(2);
  }
  // Has no end of its own and counts one for each time it is resumed, so a count that stands still
  // means the routine was stopped.
  eng::Routine Frames() {
    for (;;) {
      ++frames;
      co_await eng::NextFrame();
    }
  }
  std::vector<double> ticks;
  std::vector<int> steps;
  int others = 0;
  int frames = 0;
  // Invoke finds its target by name, so these three must be listed. The routines are called
  // directly and need no entry.
  static void Describe(eng::ClassBuilder<Clock>& c) {
    c.Method("Tick", &Clock::Tick).Method("Other", &Clock::Other).Method("Chain", &Clock::Chain);
  }
};

void Register(eng::TypeRegistry& r) { r.Add<Clock>("Clock"); }

class SchedulerTest : public ::testing::Test {
 protected:
  SchedulerTest() : w(Register) {
    w.WriteScene("Main", json::array({{{"name", "C"}, {"components", json::array({{{"type", "Clock"}}})}}}));
    EXPECT_TRUE(w.Load("Main"));
    clock = w.world().Find("C")->GetComponent<Clock>();
    // One frame, so that the component's start-up is over before a test begins to count.
    w.Frames(1);
  }
  skytest::TestWorld w;
  Clock* clock = nullptr;
};

struct InvokeCase {
  const char* what;
  float timeScale;
  float delay;
  float period;  // < 0: once
  // Seconds to run the world, not slowed by the time scale, whereas delay and period are in scaled
  // time.
  double run;
  size_t expectedCalls;
};

// SchedulerTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InvokeTable : public SchedulerTest, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(InvokeTable, CountsCallsInScaledTime) {
  const InvokeCase& c = GetParam();
  w.engine().time().setTimeScale(c.timeScale);
  const double start = w.engine().time().time();
  if (c.period < 0)
    clock->Invoke("Tick", c.delay);
  else
    clock->InvokeRepeating("Tick", c.delay, c.period);
  w.Seconds(c.run);
  EXPECT_EQ(clock->ticks.size(), c.expectedCalls) << c.what;
  for (size_t i = 0; i < clock->ticks.size(); ++i) {
    // The i-th call is due at start + delay + i * period. With 0.5 for both, calls fall at 0.5,
    // 1.0, 1.5 and 2.0, which makes four within 2.05 s.
    const double due = start + c.delay + (c.period > 0 ? c.period * i : 0);
    EXPECT_GE(clock->ticks[i] + 1e-6, due) << "never early";
    EXPECT_LT(clock->ticks[i], due + 1.0 / 60 + 1e-6) << "within a frame of its time";
  }
}

// At half speed 1.9 s of running is 0.95 s of game time, short of the 1 s delay, while 2.1 s is
// 1.05 s and past it.
INSTANTIATE_TEST_SUITE_P(Cases, InvokeTable,
                         ::testing::Values(InvokeCase{"once after 1 s", 1.f, 1.f, -1.f, 1.5, 1},
                                           InvokeCase{"not yet", 1.f, 1.f, -1.f, 0.9, 0},
                                           InvokeCase{"paused game holds it", 0.f, 1.f, -1.f, 3.0, 0},
                                           InvokeCase{"repeats", 1.f, 0.5f, 0.5f, 2.05, 4},
                                           InvokeCase{"repeats paused", 0.f, 0.5f, 0.5f, 2.05, 0},
                                           InvokeCase{"half speed", 0.5f, 1.f, -1.f, 1.9, 0},
                                           InvokeCase{"half speed, later", 0.5f, 1.f, -1.f, 2.1, 1}));

TEST_F(SchedulerTest, CancelByNameLeavesOtherCalls) {
  clock->Invoke("Tick", 0.5f);
  // Two kinds of call now wait under one name, and a single CancelInvoke must remove both.
  clock->InvokeRepeating("Tick", 0.1f, 0.1f);
  clock->Invoke("Other", 0.5f);
  EXPECT_TRUE(clock->IsInvoking("Tick"));
  clock->CancelInvoke("Tick");
  EXPECT_FALSE(clock->IsInvoking("Tick"));
  EXPECT_TRUE(clock->IsInvoking("Other"));
  EXPECT_TRUE(clock->IsInvoking());
  w.Seconds(1);
  EXPECT_TRUE(clock->ticks.empty());
  EXPECT_EQ(clock->others, 1);
  EXPECT_FALSE(clock->IsInvoking());
  clock->Invoke("Tick", 0.2f);
  clock->Invoke("Other", 0.2f);
  // Without a name it cancels everything, so others stays at the 1 it reached before.
  clock->CancelInvoke();
  w.Seconds(1);
  EXPECT_TRUE(clock->ticks.empty());
  EXPECT_EQ(clock->others, 1);
}

TEST_F(SchedulerTest, ACallScheduledByACallRunsInALaterFrame) {
  clock->Invoke("Chain", 0.f);
  // This frame runs Chain, which schedules Tick; Tick must wait for the next frame even though its
  // delay is zero.
  w.Frames(1);
  EXPECT_TRUE(clock->ticks.empty());
  w.Frames(1);
  EXPECT_EQ(clock->ticks.size(), 1u);
}

TEST_F(SchedulerTest, UnknownMethodSchedulesNothing) {
  clock->Invoke("NoSuchMethod", 0.f);
  EXPECT_FALSE(clock->IsInvoking());
}

TEST_F(SchedulerTest, TimedRoutineWaitsInScaledTimeAndFrameWaitsRunWhilePaused) {
  clock->StartCoroutine(clock->Waits(1.f));
  EXPECT_EQ(clock->steps, std::vector<int>{0}) << "runs at once up to its first wait";
  clock->StartCoroutine(clock->Frames());
  const int framesAfterStart = clock->frames;
  w.engine().time().setTimeScale(0.f);
  w.Seconds(2);
  EXPECT_EQ(clock->steps, std::vector<int>{0}) << "a paused game holds timed waits";
  // Two seconds at 60 frames a second is about 120 frames, so 100 leaves some slack.
  EXPECT_GT(clock->frames, framesAfterStart + 100) << "frame waits go on while paused";
  w.engine().time().setTimeScale(1.f);
  w.Seconds(0.9);
  EXPECT_EQ(clock->steps, std::vector<int>{0});
  // 0.9 + 0.2 = 1.1 s of unpaused time passes the 1 s wait and leaves frames for the NextFrame
  // step after it.
  w.Seconds(0.2);
  EXPECT_EQ(clock->steps, (std::vector<int>{0, 1, 2}));
}

TEST_F(SchedulerTest, StopAndRemovalEndRoutines) {
  const eng::RoutineId id = clock->StartCoroutine(clock->Frames());
  w.Frames(3);
  const int seen = clock->frames;
  clock->StopCoroutine(id);
  w.Frames(3);
  EXPECT_EQ(clock->frames, seen);

  clock->StartCoroutine(clock->Frames(), "loop");
  // The explicit string_view picks the overload that stops by name rather than by id.
  clock->StopCoroutine(std::string_view("loop"));
  const int seen2 = clock->frames;
  w.Frames(2);
  EXPECT_EQ(clock->frames, seen2);

  clock->StartCoroutine(clock->Frames());
  clock->InvokeRepeating("Tick", 0.1f, 0.1f);
  // Removes the component, not its object. clock must not be used after this, so the checks ask
  // the scheduler for its counts.
  w.world().Destroy(*clock);
  w.Frames(1);
  EXPECT_EQ(w.engine().scheduler().runningRoutines(), 0u);
  EXPECT_EQ(w.engine().scheduler().pendingInvokes(), 0u);
}

TEST_F(SchedulerTest, DeactivatingTheObjectStopsRoutinesButNotCalls) {
  clock->StartCoroutine(clock->Frames());
  clock->Invoke("Tick", 0.2f);
  w.world().Find("C")->SetActive(false);
  // Read after the deactivation, so a single further resume would show.
  const int seen = clock->frames;
  w.Seconds(0.5);
  EXPECT_EQ(clock->frames, seen);
  EXPECT_EQ(clock->ticks.size(), 1u);
}

}  // namespace
