// The shipped game through the runner with the local publisher server on loopback (online) and
// without one (offline); the parsed documents dump with their own keys.

#include <gtest/gtest.h>

#include <regex>

#include "GameRun.h"
#include "support/PublisherFixture.h"

using e2e::json;

namespace {

using Names = std::vector<std::string>;

TEST(ServicesPaths, OnlineTheGameStartsThroughBaseSceneAndCountsTheInstall) {
  skytest::PublisherFixture publisher;
  ASSERT_GT(publisher.Start(), 0);
  e2e::GameRun g;
  // Headless frames run far faster than the network answers, so the hand-over comes some seconds
  // of frame time in; the splash then waits its 11 s.
  ASSERT_EQ(g.Run({"--publisher", publisher.base(), "--seconds", "25"}, json::array(),
                  {"*/ServerDataHandler.BaseData", "*/ServerDataHandler.CommonData", "*/PluginManager.currentDateTime",
                   "*/PluginManager.isInternetAvailable", "*/PluginManager.NextScene"}),
            0);
  const Names names = g.Names();
  ASSERT_GE(names.size(), 3u);
  ASSERT_EQ(Names(names.begin(), names.begin() + 3), (Names{"SampleScene", "BaseScene", "Splash"}));
  const json f = g.Fields();
  EXPECT_EQ(f["*/PluginManager.isInternetAvailable"], true);
  EXPECT_EQ(f["*/PluginManager.NextScene"], "Splash");
  EXPECT_EQ(f["*/ServerDataHandler.BaseData"]["version"]["x86"], "1.0");
  EXPECT_EQ(f["*/ServerDataHandler.BaseData"]["InterstitialAds"], json::array({3, 1, 2}));
  EXPECT_EQ(f["*/ServerDataHandler.CommonData"]["MoreGames"], "com.kestrel.skyracer");
  EXPECT_TRUE(std::regex_match(f["*/PluginManager.currentDateTime"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")));
  EXPECT_EQ(g.Store()["CountIncreasedOnInstall"], "Increased");
  EXPECT_EQ(publisher.server().InstallCount("com.kestrel.skylinehero"), 1);
}

TEST(ServicesPaths, OfflineTheServicesSetStartsAtItsMenu) {
  e2e::GameRun g;
  ASSERT_EQ(g.Run({"--screens", "services", "--seconds", "1"}, json::array(),
                  {"*/ServerDataHandler.BaseData", "*/PluginManager.isInternetAvailable"}),
            0);
  EXPECT_EQ(g.Names(), (Names{"SampleScene", "MenuNew"}));
  EXPECT_EQ(g.Fields()["*/ServerDataHandler.BaseData"], json());
  EXPECT_EQ(g.Fields()["*/PluginManager.isInternetAvailable"], false);
  EXPECT_FALSE(g.Store().contains("CountIncreasedOnInstall"));
}

}  // namespace
