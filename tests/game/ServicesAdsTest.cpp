// Interstitial pacing, rotation and failover, and the rewarded-video flow, on the six wrappers
// over the simulated networks (their fills set by the test, so every run is exact).

#include <gtest/gtest.h>

#include <set>

#include "AdsFixture.h"
#include "engine/store/PrefStore.h"
#include "hero/PlayerController.h"
#include "services/AdmobHandler_Kestrel.h"

using adstest::AdKind;
using adstest::AdsWorld;
using adstest::Base;
using adstest::Comp;
using adstest::json;
using adstest::Networks;
using adstest::Obj;

namespace {

// LoadedAd holds either the number of the network whose interstitial is ready, up to 6, or one of
// these states, so the tests read `<= 6` as "can be shown" and `> 6` as "nothing to show yet".
constexpr int kNone = 7;
constexpr int kLoading = 8;
constexpr int kNothingLoaded = -1;  // a case's expectation: still trying, nothing loaded

// Networks that fail every request.
json Failing(const std::set<int>& networks) {
  // Starts as an object and not as the default null, so an empty set still hands Networks a valid,
  // empty list of overrides.
  json overrides = json::object();
  for (int n : networks) overrides[adstest::Key(n)] = {{"fill", 0}};
  return Networks(overrides);
}

// One visit of the services menu: the request, and a frame for the answer.
int Visit(AdsWorld& a) {
  // One frame is enough only when the first network asked fills without latency. A network that
  // fails or is slow leaves a state above 6 as the result.
  a.hub().RequestInterstitial();
  a.w.Frames(1);
  return a.hub().LoadedAd;
}

// An ASSERT in a helper leaves only the helper. The calling test goes on after a failure here, so
// its own expectations must still make sense then.
void ShowAndClose(AdsWorld& a) {
  a.hub().ShowInterstialAd();
  ASSERT_TRUE(a.overlay().open());
  ASSERT_TRUE(a.CloseAd());
}

// The index asked in each frame of one request, until something loaded (at most `frames` more).
std::vector<int> IndicesAsked(AdsWorld& a, int frames = 10) {
  // With the list {2, 4, 5} and networks 2 and 4 failing: the request records 0, the first frame's
  // failure records 1, the second's records 2, and the third frame loads network 5 and ends the
  // loop, giving {0, 1, 2}.
  std::vector<int> asked;
  a.hub().RequestInterstitial();
  asked.push_back(a.hub().RequestInterstitialIndex);
  // The bound matters when every network fails: the first index plus 10 frames makes the 11
  // entries that the "round and round" case lists.
  for (int i = 0; i < frames && a.hub().LoadedAd > 6; ++i) {
    a.w.Frames(1);
    // Checked again after the frame, because the frame that loads asks nobody new. Without this
    // the winning index would be recorded twice.
    if (a.hub().LoadedAd > 6) asked.push_back(a.hub().RequestInterstitialIndex);
  }
  return asked;
}

// With the list {3, 1, 2}, type 0 starts from entry 0 at each visit, type 1 moves on one entry and
// is back at network 3 on the fourth visit, and type 2 with a backup value of 2 alternates between
// the first two entries.
TEST(Ads, SuccessiveMenuVisitsFollowTheShowingType) {
  struct Case {
    const char* what;
    int type;
    int backup;
    std::vector<int> loaded;
  };
  const Case cases[] = {
      {"NORMAL", 0, 0, {3, 3, 3, 3}},
      {"ROTATIONAL", 1, 0, {3, 1, 2, 3}},
      {"BACKUP_ROTATIONAL over the first two", 2, 2, {3, 1, 3, 1}},
      {"an unknown showing type requests nothing", 5, 0, {kNone, kNone, kNone, kNone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case expects its rotation to begin at the first entry, so the cursor, a static of
    // PluginManager, must not carry over from the case before.
    AdsWorld a;
    a.Start(Base({3, 1, 2}, c.type, c.backup));
    std::vector<int> loaded;
    for (int visit = 0; visit < 4; ++visit) {
      loaded.push_back(Visit(a));
      // Showing empties the slot. Left loaded, the ad would make the next request change nothing,
      // and the case would see the same network again. The unknown type never gets below 7 and has
      // nothing to show.
      if (a.hub().LoadedAd <= 6) ShowAndClose(a);
    }
    EXPECT_EQ(loaded, c.loaded);
  }
}

TEST(Ads, BackupRotationTriesTheLeadingPairRoundBeforeTheBackup) {
  // [ADMOB, IRONSOURCE, FACEBOOK], the first two rotating; FACEBOOK (index 2) only after failures.
  struct Case {
    const char* what;
    // Visits made while all networks fill. Each moves the starting index on by one within the
    // leading pair: one visit starts the measured request at 1, two bring it back to 0.
    int visitsBefore;
    // Failing and loaded are network numbers, while asked holds positions in the list {2, 4, 5}:
    // with network 4 failing in the second cycle, index 1 is asked first, then index 0, which
    // loads network 2.
    std::set<int> failing;
    std::vector<int> asked;
    int loaded;
  };
  const Case cases[] = {
      {"first cycle, all fill", 0, {}, {0}, 2},
      {"first cycle, its first network fails", 0, {2}, {0, 1}, 4},
      {"first cycle, both leading networks fail", 0, {2, 4}, {0, 1, 2}, 5},
      {"second cycle starts at index 1 and wraps to 0", 1, {4}, {1, 0}, 2},
      {"second cycle, both leading fail", 1, {2, 4}, {1, 0, 2}, 5},
      {"third cycle starts at 0 again", 2, {}, {0}, 2},
      {"everything fails: round and round", 0, {2, 4, 5}, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1}, kNothingLoaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdsWorld a;
    a.Start(Base({2, 4, 5}, 2, 2));
    for (int v = 0; v < c.visitsBefore; ++v) {
      ASSERT_LE(Visit(a), 6);
      ShowAndClose(a);
    }
    // The failures are set only after the earlier visits, which have to load within one frame.
    // With networks 2 and 4 failing from the start, the first visit would still be in failover at
    // the ASSERT_LE above.
    a.UseNetworks(Failing(c.failing));
    EXPECT_EQ(IndicesAsked(a), c.asked);
    if (c.loaded == kNothingLoaded) {
      // kNothingLoaded is a marker of the table and never a value of LoadedAd, so this branch
      // accepts any state above 6.
      EXPECT_GT(a.hub().LoadedAd, 6);
    } else {
      EXPECT_EQ(a.hub().LoadedAd, c.loaded);
    }
  }
}

TEST(Ads, FailoverGoesRoundTheListAndAListWithoutAUsableFirstEntryStops) {
  struct Case {
    const char* what;
    json list;
    std::set<int> failing;
    int loaded;                // after 12 frames
    std::vector<int> requests;  // per network 1..6 by then (the platform network's is its own)
  };
  const Case cases[] = {
      {"the second network loads after the first fails", {4, 6}, {4}, 6, {1, 0, 0, 1, 0, 1}},
      {"every network failing keeps trying", {4, 6}, {4, 6}, kNothingLoaded, {1, 0, 0, 7, 0, 6}},
      {"an entry naming no network sends the request back to entry 0", {4, 0}, {4}, kNothingLoaded, {1, 0, 0, 13, 0, 0}},
      {"entry 0 naming no network ends with NONE", {0, 4}, {}, kNone, {1, 0, 0, 0, 0, 0}},
      {"entry 0 out of range ends with NONE", {9}, {}, kNone, {1, 0, 0, 0, 0, 0}},
      {"an empty list ends with NONE", json::array(), {}, kNone, {1, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdsWorld a;
    a.Start(Base(c.list, 0), Failing(c.failing));
    a.hub().RequestInterstitial();
    // The request asks once and each frame's failure asks again, so 12 frames make 13 requests.
    // Two failing networks share them 7 to 6; with {4, 0} the entry that names no network costs no
    // frame, and network 4 gets all 13.
    a.w.Frames(12);
    if (c.loaded == kNothingLoaded) {
      EXPECT_GT(a.hub().LoadedAd, 6);
    } else {
      EXPECT_EQ(a.hub().LoadedAd, c.loaded);
    }
    EXPECT_EQ(a.Requests(), c.requests);
  }
}

TEST(Ads, AdmobPacingPassesARequestTooSoonAfterTheLastLoadStraightToTheNextNetwork) {
  struct Case {
    const char* what;
    // Elapsed seconds, not a point in time: it grows with each frame and a load by ADMOB sets it
    // back to zero.
    float lastShown;
    int loaded;
    int admobRequests;
  };
  for (const Case& c : {Case{"10 s after the last load", 10.f, 4, 0}, Case{"31 s after", 31.f, 2, 1}}) {
    SCOPED_TRACE(c.what);
    AdsWorld a;
    json base = Base({2, 4}, 0);
    // The two cases lie on either side of these 30 seconds: at 10 ADMOB is passed over, at 31 it
    // is asked.
    base["AdsDelay"]["AdToAdDelay"] = 30;
    a.Start(base);
    a.hub().lastShown = c.lastShown;
    a.hub().RequestInterstitial();
    a.w.Frames(2);
    EXPECT_EQ(a.hub().LoadedAd, c.loaded);
    // A count of 0 shows that pacing decides before the network is asked. A request that failed
    // would also end at network 4, but with a count of 1.
    EXPECT_EQ(a.network(2).requests(AdKind::Interstitial), c.admobRequests);
    if (c.loaded == 2) {
      EXPECT_LT(a.hub().lastShown, 0.1f) << "an ADMOB load restarts the pacing";
    }
    // A load by another network leaves the count running, so it stays above the 10 seconds it was
    // given.
    if (c.loaded == 4) {
      EXPECT_GT(a.hub().lastShown, 10.f);
    }
  }
}

TEST(Ads, ARequestWhileOneIsLoadedOrLoadingReplacesNothing) {
  AdsWorld a;
  // The latency keeps network 3 in flight for a second, which gives the second request a loading
  // state to meet; the third meets a loaded one.
  a.Start(Base({3, 4, 5}), Networks({{"VUNGLE", {{"latency", 1}}}}));
  a.hub().RequestInterstitial();
  a.w.Frames(1);
  EXPECT_EQ(a.hub().LoadedAd, kLoading);
  a.hub().RequestInterstitial();
  a.w.Seconds(1.1);
  EXPECT_EQ(a.hub().LoadedAd, 3);
  a.hub().RequestInterstitial();
  a.w.Frames(2);
  EXPECT_EQ(a.hub().LoadedAd, 3);
  // Network 3 was asked once and networks 4 and 5 not at all, although the hub was called three
  // times.
  EXPECT_EQ(a.Requests(), (std::vector<int>{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(PluginManager::RotationInterstitialAdsPreference, 2) << "each request still turns the cursor";
}

TEST(Ads, ThePlacementsWaitTheirDelayInGameTime) {
  struct Case {
    const char* what;
    bool levelFailed;
    double pausedFor;  // real seconds at time scale 0 right after the call
    bool online;
  };
  const Case cases[] = {
      {"level failed, 1 s", true, 0.0, true},
      {"level completed, 1 s", false, 0.0, true},
      {"level failed while paused 3 s", true, 3.0, true},
      {"offline: never", true, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdsWorld a;
    json base = Base({3});
    base["AdsDelay"]["LevelFailedDelay"] = 1;
    base["AdsDelay"]["LevelCompletedDelay"] = 1;
    a.Start(base, Networks(), json::array(), c.online);
    // Forced on so that the offline case also gets its interstitial loaded. What then holds the ad
    // back is the missing connection and not an empty slot.
    a.hub().isInternetAvailable = true;
    Visit(a);
    a.hub().isInternetAvailable = c.online;
    c.levelFailed ? a.hub().ShowLevelFailedInterstitialAd() : a.hub().ShowLevelCompletedInterstitialAd();
    if (c.pausedFor > 0) {
      // Three seconds pass here against a delay of one. A delay counted in real time would open
      // the ad during the pause.
      a.time().setTimeScale(0.f);
      a.w.Seconds(c.pausedFor);
      EXPECT_FALSE(a.overlay().open()) << "a pause holds the delay";
      a.time().setTimeScale(1.f);
    }
    // 0.9 and then 0.2 seconds put the two checks on either side of the 1 second delay.
    a.w.Seconds(0.9);
    EXPECT_FALSE(a.overlay().open());
    a.w.Seconds(0.2);
    EXPECT_EQ(a.overlay().open(), c.online);
    // Showing takes the ad out of the slot while the overlay is still open; offline, network 3's
    // ad stays loaded.
    EXPECT_EQ(a.hub().LoadedAd, c.online ? kNone : 3);
  }
}

TEST(Ads, AnInterstitialThatExpiredShowsNothingAndStillEndsAtNone) {
  AdsWorld a;
  a.Start(Base({4}), Networks({{"IRONSOURCE", {{"expire", 1}}}}));
  EXPECT_EQ(Visit(a), 4) << "it answered loaded";
  a.hub().ShowInterstialAd();
  EXPECT_FALSE(a.overlay().open());
  // If the slot still held 4, later requests would take the expired ad for a loaded one and ask no
  // network.
  EXPECT_EQ(a.hub().LoadedAd, kNone);
}

TEST(Ads, RewardedVideoToasts) {
  struct Case {
    const char* what;
    bool online;
    bool loadFirst;
    std::vector<std::string> toasts;
  };
  const Case cases[] = {
      {"online, nothing loaded", true, false, {"No Ads please try later..."}},
      {"offline", false, false, {"Network Not Available"}},
      {"online, a video loaded", true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdsWorld a;
    a.Start(Base({3}), Networks(), json::array(), c.online);
    if (c.loadFirst) {
      a.hub().RequestRewardedVideoAd();
      a.w.Frames(1);
    }
    const int coins = a.Coins();
    a.hub().ShowRewardedVideoAd(RewardType_Kestrel::videoRewardCoins);
    a.w.Frames(1);
    EXPECT_EQ(a.Toasts(), c.toasts);
    EXPECT_EQ(a.overlay().open(), c.loadFirst);
    // Opening the video must not pay; the coins come at its end.
    EXPECT_EQ(a.Coins(), coins);
  }
}

TEST(Ads, EachRewardTypePaysOnceWatchedAndTheNextVideoIsRequested) {
  struct Case {
    RewardType_Kestrel type;
    // Added to the balance at the video's end; 0 where the reward leaves the coins alone.
    int coins;
  };
  const Case cases[] = {
      {RewardType_Kestrel::Revive, 0},          {RewardType_Kestrel::DoubleReward, 0},
      {RewardType_Kestrel::Hammer, 0},          {RewardType_Kestrel::x2coins, 4000},
      {RewardType_Kestrel::videoRewardCoins, 500}, {RewardType_Kestrel::fullhealthresume, 0},
      {RewardType_Kestrel::videoRewardCoinsDouble, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    AdsWorld a;
    // The 2 second video sets when the reward is due. The 5 second latency keeps the next video
    // loading, so the kLoading check further down can't be overtaken by its answer.
    a.Start(Base({3, 4}), Networks({{"VUNGLE", {{"videoLength", 2}}}, {"IRONSOURCE", {{"latency", 5}}}}),
            json::array({Obj("Score", json::array({Comp("Text")})),
                         Obj("Screen", json::array({Comp("LevelcompleteNew", {{"LevelScore", "#Score"}})}))}));
    a.hub().RequestRewardedVideoAd();
    a.w.Frames(1);
    ASSERT_EQ(a.hub().LoadedRewardedAd, 3);
    const int coins = a.Coins();
    a.hub().ShowRewardedVideoAd(c.type);
    EXPECT_EQ(a.hub().RewardPlacement, static_cast<int>(c.type));
    a.w.Seconds(1.9);
    EXPECT_EQ(a.Coins(), coins) << "not before the video's end";
    EXPECT_EQ(a.network(4).requests(AdKind::RewardedVideo), 0);
    // Now 2.1 seconds in: the reward and the next request come with the video's end, while the ad
    // is still open. Closing it afterwards must not pay a second time.
    a.w.Seconds(0.2);
    EXPECT_EQ(a.Coins(), coins + c.coins);
    EXPECT_EQ(a.hub().LoadedRewardedAd, kLoading) << "the next video is on its way";
    EXPECT_EQ(a.network(4).requests(AdKind::RewardedVideo), 1) << "from the next network of the rotation";
    ASSERT_TRUE(a.CloseAd());
    EXPECT_EQ(a.Coins(), coins + c.coins) << "paid once";
  }
}

TEST(Ads, AVideoClosedEarlyPaysNothingAndRequestsTheNext) {
  AdsWorld a;
  a.Start(Base({3}), Networks({{"VUNGLE", {{"videoLength", 5}, {"closeAfter", 1}}}}));
  a.hub().RequestRewardedVideoAd();
  a.w.Frames(1);
  const int coins = a.Coins();
  a.hub().ShowRewardedVideoAd(RewardType_Kestrel::videoRewardCoins);
  ASSERT_TRUE(a.CloseAd());
  // Runs past the full 5 seconds of the video, so a reward still waiting for its end would show up
  // in the coins.
  a.w.Seconds(6);
  EXPECT_EQ(a.Coins(), coins);
  // One request from the test and one after the early close. The list has a single entry, so the
  // rotation comes back to network 3.
  EXPECT_EQ(a.network(3).requests(AdKind::RewardedVideo), 2);
  EXPECT_EQ(a.hub().LoadedRewardedAd, 3);
}

TEST(Ads, TheReviveButtonOfAPausedGameResumesPlayAndRevivesTheHero) {
  AdsWorld a;
  a.Start(Base({3}), Networks({{"VUNGLE", {{"videoLength", 3}}}}),
          json::array({Obj("SaveMePanel", json::array({Comp("SaveMe")}), false),
                       Obj("Player", json::array({Comp("PlayerController", {{"SaveMeObj", "#SaveMePanel"}})}))}));
  a.hub().RequestRewardedVideoAd();
  a.w.Frames(1);
  PlayerController& hero = *PlayerController::Instance;
  // Health 0 and time scale 0 are the state a revive has to undo; the checks after the 3 second
  // video look for 50 and 1.
  hero.HealthOfThePlayer = 0.f;
  a.FindAny("SaveMePanel")->SetActive(true);
  a.time().setTimeScale(0.f);
  a.w.Press("SaveMePanel", "ButtonActions", "VideoBtn");
  a.w.Seconds(2.9);
  EXPECT_EQ(a.time().timeScale(), 0.f) << "the video plays while the game is paused";
  a.w.Seconds(0.2);
  EXPECT_EQ(a.time().timeScale(), 1.f);
  EXPECT_FLOAT_EQ(hero.HealthOfThePlayer, 50.f);
  EXPECT_FALSE(a.FindAny("SaveMePanel")->activeSelf());
}

TEST(Ads, TheAdmobStartUpInterstitialMarksItselfInitialisedAndRunsNoFailoverInTheServicesScene) {
  struct Case {
    const char* what;
    double fill;
    int loaded;
  };
  for (const Case& c : {Case{"loaded", 1.0, 2}, Case{"failed", 0.0, kNone}}) {
    SCOPED_TRACE(c.what);
    AdsWorld a;
    a.Start(Base({2, 4}), Networks({{"ADMOB", {{"fill", c.fill}}}}), json::array(), true, true);
    // A value that could not be there after a load: the successful case must bring it under 1.
    a.hub().lastShown = 99.f;
    // Cleared first, so the check after the frame proves that the answer sets it, for a failure as
    // well as for a load.
    a.w.Find("PluginManager")->GetComponent<AdmobHandler_Kestrel>()->isInitialized = false;
    EXPECT_TRUE(a.hub().PrepareAdmobStartUpAd());
    a.w.Frames(1);
    EXPECT_TRUE(AdmobHandler_Kestrel::Instance->isInitialized);
    EXPECT_EQ(a.hub().LoadedAd, c.loaded);
    EXPECT_EQ(a.network(4).requests(AdKind::Interstitial), 0) << "no failover";
    if (c.fill > 0) {
      EXPECT_LT(a.hub().lastShown, 1.f);
    }
    // The expectation above does not stop the test, so the slot is set outright and the second
    // call starts from a known state: 2 refuses a new load, kNone allows one.
    a.hub().LoadedAd = c.loaded;
    EXPECT_EQ(a.hub().PrepareAdmobStartUpAd(), c.fill == 0) << "a loaded interstitial starts no load";
  }
}

}  // namespace

namespace {

// A network left out of the settings never answers, so the start-up must not wait for it.
TEST(Ads, AnAdmobNetworkThatIsOffLetsTheStartUpGoOnAtOnce) {
  AdsWorld a;
  json networks = Networks();
  // Removing the entry differs from a fill of 0, which still answers with a failure. The list
  // names network 2 all the same, and the false result tells the caller there is no answer to wait
  // for.
  networks["networks"].erase("ADMOB");
  a.Start(Base({2}), networks, json::array(), true, true);
  EXPECT_FALSE(a.hub().PrepareAdmobStartUpAd());
  EXPECT_EQ(a.network(2).requests(AdKind::Interstitial), 0);
}

}  // namespace
