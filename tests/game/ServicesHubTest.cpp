// The services hub with the screens: their rewarded-video buttons pay once the video has played,
// the end screens show the interstitial the services menu loaded, and the hub's links and
// games-services buttons reach the sdk.

#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ScreensFixture.h"
#include "engine/core/Time.h"
#include "sdk/Services.h"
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
    // The member w is already built when this body runs, so the scene list and settings are in
    // place before a test's first Load.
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
  sdk::Services& services() { return *sdk::Services::Of(w.world().engine()); }
  sdk::native::StandInNative& native() { return dynamic_cast<sdk::native::StandInNative&>(services().native()); }
  sdk::gamesservices::StandInGamesServices& games() {
    return dynamic_cast<sdk::gamesservices::StandInGamesServices&>(services().gamesServices());
  }
  screentest::ScreenWorld w;
};

// The services object online beside one screen, its networks filling at once.
struct OnlineScreen {
  // Extra objects stand ahead of the screen in the scene array; a field such as "#Score" can name
  // one of them.
  explicit OnlineScreen(const std::string& screen, json fields = json::object(), json extra = json::array()) {
    extra.push_back(Obj("Screen", json::array({Comp(screen, std::move(fields))})));
    a.Start(adstest::Base({3, 4}), adstest::Networks(), extra);
  }
  // ASSERT_* returns from the enclosing function and so needs one returning void, which rules out
  // doing this in the constructor. One frame after the request the hub must hold 3, the first of
  // the two ids given to Base.
  void LoadVideo() {
    a.hub().RequestRewardedVideoAd();
    a.w.Frames(1);
    ASSERT_EQ(a.hub().LoadedRewardedAd, 3);
  }
  adstest::AdsWorld a;
};

TEST(ServicesHubAds, RewardedVideoButtonsPayTheirRewardOnceTheVideoHasPlayed) {
  struct Case {
    const char* screen;
    const char* button;
    int coins;
  };
  for (const Case& c : {Case{"LevelFailNew", "WatchVideo", 500}, Case{"LevelcompleteNew", "WatchVideo", 500},
                        Case{"LevelcompleteNew", "2X", 4000}, Case{"NEwCharSel", "Free500", 500},
                        Case{"NewLevelSelection", "Free500", 500}}) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.button);
    OnlineScreen s(c.screen);
    s.LoadVideo();
    const int before = s.a.Coins();
    s.a.w.Press("Screen", "ButtonActions", c.button);
    EXPECT_TRUE(s.a.overlay().open());
    EXPECT_EQ(s.a.Coins(), before) << "nothing is paid inside the button handler";
    // Playback ends at 1 s while the ad is still open, so the payment must not wait for CloseAd:
    // with WatchVideo the balance is before + 500 here and unchanged after closing.
    s.a.w.Seconds(1.1);  // the videos last 1 s here
    EXPECT_EQ(s.a.Coins(), before + c.coins);
    ASSERT_TRUE(s.a.CloseAd());
    s.a.w.Frames(3);
    EXPECT_EQ(s.a.Coins(), before + c.coins) << "paid once";
    EXPECT_LE(s.a.hub().LoadedRewardedAd, 6) << "the next video was requested after the payment";
  }
}

TEST(ServicesHubAds, DoubledCoinsShowOnTheLevelCompleteScreen) {
  OnlineScreen s("LevelcompleteNew", {{"LevelScore", "#Score"}}, json::array({screentest::Label("Score")}));
  s.LoadVideo();
  s.a.w.Press("Screen", "ButtonActions", "2X");
  s.a.w.Seconds(1.1);
  // The 2X button pays 4000 in the table above, so the label has to show 4000 + 4000 = 8000.
  EXPECT_EQ(s.a.w.TextOf("Score"), "8000");
}

TEST(ServicesHubAds, NoLoadedVideoShowsTheToastAndPaysNothing) {
  OnlineScreen s("NEwCharSel");
  const int before = s.a.Coins();
  s.a.w.Press("Screen", "ButtonActions", "Free500");
  s.a.w.Frames(2);
  EXPECT_EQ(s.a.Coins(), before);
  EXPECT_FALSE(s.a.overlay().open());
  // Comparing the whole list also fails on a second toast.
  EXPECT_EQ(s.a.Toasts(), std::vector<std::string>{"No Ads please try later..."});
}

TEST(ServicesHubAds, TheServicesMenuRequestsAnInterstitialAndAVideoThatTheEndScreensShow) {
  struct Case {
    const char* screen;
    double fill;
    bool shown;
  };
  // The last row is the counter-check: with fill 0.0 nothing can load, so the same end screen that
  // opens the overlay at 1.0 must leave it shut.
  for (const Case& c : {Case{"LevelcompleteNew", 1.0, true}, Case{"LevelFailNew", 1.0, true},
                        Case{"LevelFailNew", 0.0, false}}) {
    SCOPED_TRACE(std::string(c.screen) + " fill " + std::to_string(c.fill));
    adstest::AdsWorld a;
    a.Start(adstest::Base({3}), adstest::Networks({{"VUNGLE", {{"fill", c.fill}}}}),
            json::array({Obj("Menu", json::array({Comp("NewMenu")}))}));
    a.w.Frames(1);
    EXPECT_EQ(a.hub().LoadedAd, c.fill > 0 ? 3 : 8) << "the menu asked for one (and keeps asking)";
    EXPECT_GE(a.network(3).requests(adstest::AdKind::RewardedVideo), 1) << "and for a video";
    // This scene lists only the end screen, so the ad it opens depends on what was loaded while
    // the menu's scene was up.
    a.w.Load(json::array({Obj("Screen", json::array({Comp(c.screen)}))}));
    a.w.Frames(2);
    EXPECT_EQ(a.overlay().open(), c.shown);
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
    // Reloading in each round matters: the second round's first press opens nothing only if its
    // ServerDataHandler starts without the first round's MoreGames.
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
  // The first press starts signed out and needs a frame for the sign-in to be answered; the second
  // finds the player signed in and shows its screen within the press.
  w.Frames(1);
  EXPECT_TRUE(games().IsSignedIn());
  w.Press("Screen", "ButtonActions", "Ldb");
  EXPECT_EQ(games().screensShown(), (std::vector<std::string>{"achievements", "leaderboards"}));
}

}  // namespace
