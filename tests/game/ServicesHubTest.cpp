// The services hub on the device stand-ins: the screens' rewarded-video buttons pay through the
// main queue, the placements show the interstitial the menu loaded, and the hub's links and
// games-services buttons reach the sdk.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/Time.h"
#include "sdk/Services.h"
#include "sdk/ads/StandInInterstitial.h"
#include "sdk/ads/StandInRewardedVideo.h"
#include "sdk/gamesservices/StandInGamesServices.h"
#include "sdk/native/StandInNative.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"

using screentest::Comp;
using screentest::json;
using screentest::Obj;

namespace {

class ServicesHub : public ::testing::Test {
 protected:
  ServicesHub() {
    w.world().assets().WriteJson("scenes/build.json", {{"scenes", screentest::Destinations()},
                                                       {"settings", {{"StoreSearchPage", "https://store.test/pub"}}}});
  }
  // The hub beside one screen behaviour, set up.
  void LoadWithHub(const std::string& screen) {
    w.Load(json::array(
        {Obj("PluginManager", json::array({Comp("PluginManager")})), Obj("Screen", json::array({Comp(screen)}))}));
    w.Frames(1);
    ASSERT_TRUE(PluginManager::Instance);
  }
  PluginManager& hub() { return *PluginManager::Instance; }
  sdk::Services& services() { return *sdk::Services::Of(w.world().engine()); }
  sdk::ads::StandInRewardedVideo& video() {
    return dynamic_cast<sdk::ads::StandInRewardedVideo&>(services().rewardedVideo());
  }
  sdk::ads::StandInInterstitial& interstitial() {
    return dynamic_cast<sdk::ads::StandInInterstitial&>(services().interstitial());
  }
  sdk::native::StandInNative& native() { return dynamic_cast<sdk::native::StandInNative&>(services().native()); }
  sdk::gamesservices::StandInGamesServices& games() {
    return dynamic_cast<sdk::gamesservices::StandInGamesServices&>(services().gamesServices());
  }
  int Coins() { return w.prefs().GetInt("TotalScore"); }
  void LoadVideo() {
    hub().RequestRewardedVideoAd();
    w.Frames(1);
    ASSERT_TRUE(video().IsReady());
  }
  screentest::ScreenWorld w;
};

TEST_F(ServicesHub, RewardedVideoButtonsPayTheirRewardOnceTheAnswerArrives) {
  struct Case {
    const char* screen;
    const char* button;
    int coins;
  };
  for (const Case& c : {Case{"LevelFailNew", "WatchVideo", 500}, Case{"LevelcompleteNew", "WatchVideo", 500},
                        Case{"LevelcompleteNew", "2X", 4000}, Case{"NEwCharSel", "Free500", 500},
                        Case{"NewLevelSelection", "Free500", 500}}) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.button);
    LoadWithHub(c.screen);
    LoadVideo();
    const int before = Coins();
    const int shows = video().shows();
    w.Press("Screen", "ButtonActions", c.button);
    EXPECT_EQ(video().shows(), shows + 1);
    EXPECT_EQ(Coins(), before) << "nothing is paid inside the button handler";
    w.Frames(1);
    EXPECT_EQ(Coins(), before + c.coins);
    w.Frames(3);
    EXPECT_EQ(Coins(), before + c.coins) << "paid once";
    EXPECT_TRUE(video().IsReady()) << "the next video was requested after the payment";
  }
}

TEST_F(ServicesHub, DoubledCoinsShowOnTheLevelCompleteScreen) {
  w.Load(json::array({Obj("PluginManager", json::array({Comp("PluginManager")})), screentest::Label("Score"),
                      Obj("Screen", json::array({Comp("LevelcompleteNew", {{"LevelScore", "#Score"}})}))}));
  w.Frames(1);
  LoadVideo();
  w.Press("Screen", "ButtonActions", "2X");
  w.Frames(1);
  EXPECT_EQ(w.TextOf("Score"), "8000");
}

TEST_F(ServicesHub, AVideoClosedEarlyPaysNothingAndLoadsTheNext) {
  LoadWithHub("LevelFailNew");
  LoadVideo();
  video().setVideoEnd(sdk::ads::VideoEnd::ClosedEarly);
  const int before = Coins();
  w.Press("Screen", "ButtonActions", "WatchVideo");
  w.Frames(3);
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(video().slot().requests(), 2);
  EXPECT_TRUE(video().IsReady());
}

TEST_F(ServicesHub, NoLoadedVideoShowsTheToastAndPaysNothing) {
  LoadWithHub("NEwCharSel");
  const int before = Coins();
  w.Press("Screen", "ButtonActions", "Free500");
  w.Frames(2);
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(video().shows(), 0);
  EXPECT_EQ(native().toasts(), std::vector<std::string>{"No Ads please try later..."});
}

TEST_F(ServicesHub, AVideoWatchedWhilePausedResumesPlay) {
  LoadWithHub("LevelFailNew");
  LoadVideo();
  w.world().engine().time().setTimeScale(0.f);
  hub().ShowRewardedVideoAd(RewardType_Kestrel::fullhealthresume);
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.world().engine().time().timeScale(), 1.f);
  EXPECT_EQ(hub().RewardPlacement, static_cast<int>(RewardType_Kestrel::fullhealthresume));
}

TEST_F(ServicesHub, EndScreensShowTheInterstitialTheServicesMenuLoaded) {
  struct Case {
    const char* screen;
    double fill;
    int shown;
  };
  for (const Case& c : {Case{"LevelcompleteNew", 1.0, 1}, Case{"LevelFailNew", 1.0, 1}, Case{"LevelFailNew", 0.0, 0}}) {
    SCOPED_TRACE(std::string(c.screen) + " fill " + std::to_string(c.fill));
    interstitial().slot().setFill(c.fill);
    LoadWithHub("NewMenu");
    EXPECT_EQ(interstitial().IsReady(), c.fill > 0) << "the menu asked for one";
    EXPECT_TRUE(video().IsReady()) << "and for a video";
    const int before = interstitial().shows();
    LoadWithHub(c.screen);
    EXPECT_EQ(interstitial().shows(), before + c.shown);
    EXPECT_FALSE(interstitial().IsReady());
  }
}

// The link is the shared document's MoreGames; without the documents (an offline run) nothing opens.
TEST_F(ServicesHub, MoreGamesOpensTheStorePageOfTheDocumentsGame) {
  struct Case {
    const char* screen;
    const char* button;
  };
  for (const Case& c : {Case{"NewMenu", "MoreGames"}, Case{"LevelFailNew", "MG"}}) {
    SCOPED_TRACE(c.screen);
    w.Load(json::array({Obj("PluginManager", json::array({Comp("PluginManager"), Comp("ServerDataHandler")})),
                        Obj("Screen", json::array({Comp(c.screen)}))}));
    w.Frames(1);
    const size_t before = native().storePages().size();
    w.Press("Screen", "ButtonActions", c.button);
    EXPECT_EQ(native().storePages().size(), before) << "no documents, no link";
    ServerDataHandler::Instance->CommonData.emplace().MoreGames = "com.kestrel.skyracer";
    w.Press("Screen", "ButtonActions", c.button);
    ASSERT_EQ(native().storePages().size(), before + 1);
    EXPECT_EQ(native().storePages().back(), "https://play.google.com/store/apps/details?id=com.kestrel.skyracer");
  }
}

TEST_F(ServicesHub, TheServicesMenusAchievementsAndLeaderboardsOpenTheClientsScreens) {
  LoadWithHub("NewMenu");
  w.Press("Screen", "ButtonActions", "Ach");
  w.Frames(1);
  EXPECT_TRUE(games().IsSignedIn());
  w.Press("Screen", "ButtonActions", "Ldb");
  EXPECT_EQ(games().screensShown(), (std::vector<std::string>{"achievements", "leaderboards"}));
}

}  // namespace
