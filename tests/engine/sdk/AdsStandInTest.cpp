// The stand-in ad networks: fill, readiness, and how a shown video ends and answers.

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "SdkTestSupport.h"
#include "sdk/ads/StandInInterstitial.h"
#include "sdk/ads/StandInRewardedVideo.h"

namespace {

using sdk::ads::LoadResult;
using sdk::ads::VideoEnd;

sdk::ads::StandInRewardedVideo& Rewarded(sdktest::SdkWorld& w) {
  return dynamic_cast<sdk::ads::StandInRewardedVideo&>(w.services().rewardedVideo());
}
sdk::ads::StandInInterstitial& Interstitial(sdktest::SdkWorld& w) {
  return dynamic_cast<sdk::ads::StandInInterstitial&>(w.services().interstitial());
}

// The handler writes to a local by reference, so the pump has to deliver the answer before this
// returns. An empty result means that one pump brought no answer.
std::optional<LoadResult> LoadNow(sdktest::SdkWorld& w, sdk::ads::RewardedVideo& ad) {
  std::optional<LoadResult> result;
  ad.Load([&](const LoadResult& r) { result = r; });
  w.Pump();
  return result;
}

TEST(RewardedVideoStandIn, AWatchedVideoAnswersOnceOnTheMainThreadAfterThePump) {
  sdktest::SdkWorld w;
  auto& video = Rewarded(w);
  ASSERT_TRUE(LoadNow(w, video)->loaded);
  ASSERT_TRUE(video.IsReady());

  int completed = 0;
  std::thread::id answeredOn;
  ASSERT_TRUE(video.Show([&](VideoEnd end) {
    answeredOn = std::this_thread::get_id();
    if (end == VideoEnd::Completed) ++completed;
  }));
  EXPECT_FALSE(video.IsReady()) << "a shown video is used up";
  // Settle finishes the device's work without draining, so a count of 0 here shows the answer
  // waiting in the queue.
  w.Settle();
  EXPECT_EQ(completed, 0) << "the device answered, the main thread has not drained";
  w.Pump();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_NE(answeredOn, w.services().device().workerId());
  w.Pump();
  EXPECT_EQ(completed, 1) << "one show, one answer";
  EXPECT_EQ(video.shows(), 1);
}

TEST(RewardedVideoStandIn, ClosedEarlyEndsWithoutTheReward) {
  sdktest::SdkWorld w;
  auto& video = Rewarded(w);
  video.setVideoEnd(VideoEnd::ClosedEarly);
  ASSERT_TRUE(LoadNow(w, video)->loaded);
  // Collecting the endings in a vector catches a second answer as well as a wrong one.
  std::vector<VideoEnd> ends;
  video.Show([&](VideoEnd end) { ends.push_back(end); });
  w.Pump();
  EXPECT_EQ(ends, std::vector<VideoEnd>{VideoEnd::ClosedEarly});
}

TEST(RewardedVideoStandIn, ShowWithNothingLoadedRefusesAndNeverAnswers) {
  sdktest::SdkWorld w;
  bool answered = false;
  EXPECT_FALSE(Rewarded(w).Show([&](VideoEnd) { answered = true; }));
  // The pump gives a handler wrongly kept by the refused Show its chance to run.
  w.Pump();
  EXPECT_FALSE(answered);
}

TEST(InterstitialStandIn, NoFillReportsFailureAndStaysUnready) {
  sdktest::SdkWorld w;
  auto& ad = Interstitial(w);
  ad.slot().setFill(0.0);
  std::optional<LoadResult> result;
  ad.Load([&](const LoadResult& r) { result = r; });
  EXPECT_FALSE(result) << "never inside the call";
  w.Pump();
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->loaded);
  EXPECT_FALSE(result->error.empty());
  EXPECT_FALSE(ad.IsReady());
  bool closed = false;
  EXPECT_FALSE(ad.Show([&] { closed = true; }));
  w.Pump();
  EXPECT_FALSE(closed);
  EXPECT_EQ(ad.shows(), 0);
}

TEST(InterstitialStandIn, LoadedAdShowsOnceAndReportsItsClose) {
  sdktest::SdkWorld w;
  auto& ad = Interstitial(w);
  int loads = 0;
  ad.Load([&](const LoadResult& r) { loads += r.loaded; });
  w.Pump();
  ad.Load([&](const LoadResult& r) { loads += r.loaded; });
  w.Pump();
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(ad.slot().requests(), 1) << "a loaded ad answers without a new request";
  // The first Show uses up the ad, so the second is refused before any pump and its handler is
  // dropped: the count ends at 1, not 2.
  int closed = 0;
  ASSERT_TRUE(ad.Show([&] { ++closed; }));
  EXPECT_FALSE(ad.Show([&] { ++closed; }));
  w.Pump();
  EXPECT_EQ(closed, 1);
}

TEST(InterstitialStandIn, PartialFillFillsSomeRequestsAndRepeatsWithTheSeed) {
  // Each call builds a new world, so both runs start from the same state and their 40-character
  // strings can be compared.
  auto pattern = [] {
    sdktest::SdkWorld w;
    auto& ad = Interstitial(w);
    ad.slot().setFill(0.5);
    std::string fills;
    for (int i = 0; i < 40; ++i) {
      ad.Load([&](const LoadResult& r) { fills += r.loaded ? '1' : '0'; });
      w.Pump();
      // Showing uses up a filled ad so that the next Load makes a new request. Without it the
      // first fill would answer all later loads and the rest of the string would be 1s.
      ad.Show(nullptr);
      w.Pump();
    }
    return fills;
  };
  const std::string first = pattern();
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_EQ(first, pattern());
}

}  // namespace
