// MainThread runs work handed over from any thread on the main thread, in order, including work
// that running work queues.

#include <gtest/gtest.h>

#include <thread>

#include "ScreensFixture.h"
#include "services/MainThread.h"

using screentest::Comp;
using screentest::json;
using screentest::Obj;

namespace {

// Hands work to MainThread from other threads and from running work, then drives passes through
// frames or by calling RunPass. Work comes in two forms, plain callables and callables paired with
// a std::any argument, and a pass runs the pairs ahead of the plain ones. SetUp needs the frame
// before its check, as the tests rely on MainThread::Instance.
class ServicesMainThread : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Load(json::array({Obj("PluginManager", json::array({Comp("MainThread")}))}));
    w.Frames(1);
    ASSERT_TRUE(MainThread::Instance);
  }
  screentest::ScreenWorld w;
};

TEST_F(ServicesMainThread, WorkFromOtherThreadsRunsOnTheMainThreadInOrder) {
  const auto mainId = std::this_thread::get_id();
  std::vector<std::string> ran;
  std::vector<std::thread::id> threads;
  std::thread other([&] {
    for (int i = 0; i < 3; ++i)
      MainThread::Call([&, i] {
        ran.push_back("plain " + std::to_string(i));
        threads.push_back(std::this_thread::get_id());
      });
    MainThread::Call([&](const std::any& a) { ran.push_back("pair " + std::any_cast<std::string>(a)); },
                     std::string("x"));
  });
  // Joining first makes the reads of ran below free of a race with the queuing thread.
  other.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs on the calling thread";
  w.Frames(1);
  // The pair was queued last but runs first; the order of queuing holds only within each form.
  EXPECT_EQ(ran, (std::vector<std::string>{"pair x", "plain 0", "plain 1", "plain 2"}));
  for (const auto id : threads) EXPECT_EQ(id, mainId);
}

TEST_F(ServicesMainThread, WorkQueuedByRunningWorkJoinsTheQueueBeingDrained) {
  std::vector<std::string> ran;
  MainThread::Call([&](const std::any&) {
    ran.push_back("pair");
    MainThread::Call([&] { ran.push_back("plain from pair"); });
    MainThread::Call([&](const std::any&) { ran.push_back("pair from pair"); }, {});
  }, {});
  MainThread::Call([&] {
    ran.push_back("plain");
    MainThread::Call([&] { ran.push_back("plain from plain"); });
    MainThread::Call([&](const std::any&) { ran.push_back("pair from plain"); }, {});
  });
  // The pass drains the pairs (2), then the plain work (3), including what is added meanwhile.
  // "plain" was queued before the pass began, so it precedes "plain from pair". By the time "pair
  // from plain" is queued the pairs are done, which leaves 1 for the second pass.
  EXPECT_EQ(MainThread::Instance->RunPass(), 5);
  EXPECT_EQ(ran, (std::vector<std::string>{"pair", "pair from pair", "plain", "plain from pair", "plain from plain"}));
  EXPECT_EQ(MainThread::Instance->RunPass(), 1);
  EXPECT_EQ(ran.back(), "pair from plain") << "a pair queued by plain work waits for the next pass";
}

TEST_F(ServicesMainThread, TheExecutorRunsEveryHundredthOfASecondEvenWhilePaused) {
  int ran = 0;
  w.world().engine().time().setTimeScale(0.f);
  w.Frames(1);
  MainThread::Call([&] { ++ran; });
  w.world().Frames(1, 0.005f);
  EXPECT_EQ(ran, 0) << "the next pass is 0.01 s after the last";
  // 0.005 + 0.006 = 0.011 s passes the 0.01 s mark, counted in real time since the time scale is
  // 0.
  w.world().Frames(1, 0.006f);
  EXPECT_EQ(ran, 1);
}

}  // namespace
