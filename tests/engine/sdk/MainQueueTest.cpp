// The main queue and the device thread: answers run in order, on the thread that drains, only then.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "sdk/DeviceThread.h"
#include "sdk/MainQueue.h"

namespace {

// Pins down the order and thread rules that the services' answers rely on. Jobs given to the
// DeviceThread run on its worker, and each returns an answer that waits in the MainQueue until
// some thread calls Drain, which runs it there. A drain takes only what was queued when it began,
// so a handler that posts again cannot keep it going.
TEST(MainQueue, DrainsInOrderAndLeavesWhatAHandlerPostsForTheNextDrain) {
  sdk::MainQueue q;
  std::vector<int> ran;
  q.Post([&] { ran.push_back(1); });
  q.Post([&] {
    ran.push_back(2);
    q.Post([&] { ran.push_back(4); });
  });
  q.Post([&] { ran.push_back(3); });
  EXPECT_EQ(q.Drain(), 3);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(q.size(), 1u);
  EXPECT_EQ(q.Drain(), 1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(q.Drain(), 0);
}

TEST(DeviceThread, JobsRunOnTheWorkerInOrderAndTheirAnswersOnlyWhenDrained) {
  sdk::MainQueue q;
  // Built on the queue and declared after it, so the device is destroyed while the queue still
  // exists.
  sdk::DeviceThread device(q);
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::thread::id> jobThreads;
  std::vector<int> answers;
  for (int i = 0; i < 20; ++i)
    device.Run([&, i]() -> sdk::MainQueue::Answer {
      jobThreads.push_back(std::this_thread::get_id());
      return [&, i] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        answers.push_back(i);
      };
    });
  // Waits for all 20 jobs, which also makes it fine to read jobThreads here although the worker
  // filled it.
  device.Settle();
  EXPECT_TRUE(answers.empty()) << "nothing runs on the main thread before it drains";
  EXPECT_EQ(q.size(), 20u);
  q.Drain();
  ASSERT_EQ(answers.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(answers[i], i);
  for (const std::thread::id& id : jobThreads) EXPECT_NE(id, main);
}

TEST(DeviceThread, StopFinishesQueuedJobsAndDropsLaterOnes) {
  sdk::MainQueue q;
  int answered = 0;
  {
    sdk::DeviceThread device(q);
    for (int i = 0; i < 5; ++i) device.Answer([&] { ++answered; });
    device.Stop();
    device.Answer([&] { ++answered; });
    device.Settle();
  }
  // The device is already destroyed, yet its five answers are still in the queue; the sixth, asked
  // after Stop, never got there.
  EXPECT_EQ(q.Drain(), 5);
  EXPECT_EQ(answered, 5);
}

}  // namespace
