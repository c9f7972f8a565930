// The services set online through the runner against the local publisher server: the menu asks
// for ads, a level is won, the level-complete interstitial shows and is closed, and "2X" plays a
// rewarded video that doubles the level's coins.

#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>
#include <sstream>

#include "GameRun.h"
#include "support/LogCapture.h"
#include "support/PublisherFixture.h"

using e2e::json;

namespace {

json Press(double at, const std::string& button) { return {{"at", at}, {"press", button}}; }
json Call(double at, const std::string& target) { return {{"at", at}, {"call", target}}; }

std::filesystem::path CopyOfTheAssets(const skytest::TempDir& dir) {
  const std::filesystem::path assets = dir.path() / "assets";
  std::filesystem::copy(e2e::Assets(), assets, std::filesystem::copy_options::recursive);
  return assets;
}

// The shipped assets with networks that always fill, answer in 0.2 s and may be closed after 1 s;
// videos last 2 s.
std::filesystem::path AssetsWithSureFills(const skytest::TempDir& dir) {
  const std::filesystem::path assets = CopyOfTheAssets(dir);
  json networks = json::object();
  for (const char* key : {"PLATFORM_ADS", "ADMOB", "VUNGLE", "IRONSOURCE", "FACEBOOK", "APPLOVIN"})
    networks[key] = {{"name", key}, {"fill", 1}, {"latency", 0.2}, {"closeAfter", 1}, {"videoLength", 2}};
  dir.WriteJson("assets/ads.json", {{"networks", networks}});
  return assets;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ServicesAdsPath, MenuLoadsAdsTheLevelCompleteInterstitialClosesAndTwoXDoublesTheCoins) {
  skytest::PublisherFixture publisher;
  ASSERT_GT(publisher.Start(), 0);
  skytest::TempDir assets;
  e2e::GameRun g(AssetsWithSureFills(assets));
  skytest::LogCapture log;
  // The online start-up hands over within a few seconds of frame time; the menu is reached by 6 s.
  const double menu = 6.0;
  // The start-up interstitial (MenuAds begins with ADMOB) shows over "BaseScene" and is closed.
  const json script = json::array({Press(2.5, "AdClose"), Press(menu + 1.0, "Play"), Press(menu + 2.5, "Select"), Press(menu + 4.0, "1"),
                                    Call(menu + 10.0, "Player/PlayerController.CallLevelComplete"),
                                    // the interstitial comes 1 s after the screen and may close 1 s later
                                    Press(menu + 14.0, "AdClose"), Press(menu + 15.0, "2X"),
                                    // the video plays 2 s, then its close button is there
                                    Press(menu + 18.5, "AdClose")});
  // Paced to the clock: the publisher's answers come in wall time, the presses in game time.
  ASSERT_EQ(g.Run({"--publisher", publisher.base(), "--screens", "services", "--seed", "3", "--realtime", "--seconds", "26"},
                  script,
                  {"*/PluginManager.LoadedAd", "*/PluginManager.LoadedRewardedAd", "*/PluginManager.RewardPlacement",
                   "AdOverlay/GameObject.activeSelf"}),
            0);
  const std::vector<std::string> names = g.Names();
  ASSERT_GE(names.size(), 8u) << log.All();
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 8),
            (std::vector<std::string>{"SampleScene", "BaseScene", "MenuNew", "CharSel", "LevelSelection", "Loading",
                                      "Level1", "LevelComplete"}));
  const std::string lines = log.All();
  EXPECT_EQ(Count(lines, "shows its interstitial"), 2u) << "the start-up ad and the level-complete placement";
  EXPECT_LT(lines.find("ads: ADMOB shows its interstitial"), lines.find("Level1")) << "ADMOB's is the start-up ad";
  EXPECT_EQ(Count(lines, "ads: VUNGLE shows its rewarded video"), 1u) << "the video the menu loaded";
  EXPECT_EQ(g.StoreSubset({{"UnLockedLevels", 0}, {"TotalScore", 0}}),
            (json{{"UnLockedLevels", 2}, {"TotalScore", 8000}}))
      << "4000 for the level, doubled by the video";
  const json f = g.Fields();
  EXPECT_EQ(f["*/PluginManager.RewardPlacement"], 3);
  EXPECT_EQ(f["*/PluginManager.LoadedAd"], 7) << "nothing loads again until the next menu visit";
  EXPECT_EQ(f["*/PluginManager.LoadedRewardedAd"], 1) << "the next video, from the next network of the rotation";
  EXPECT_EQ(f["AdOverlay/GameObject.activeSelf"], json()) << "closed";
  // The level-complete placement's page, once for each of the four destinations.
  std::ifstream pages(g.dir.path() / "data" / "analytics_pages.jsonl");
  std::vector<std::string> sinks;
  for (std::string line; std::getline(pages, line);) {
    const json page = json::parse(line);
    if (page["event"] == "Level_Completed") sinks.push_back(page["sink"]);
  }
  EXPECT_EQ(sinks, (std::vector<std::string>{"crash-reporting", "social", "platform-analytics", "game-analytics"}));
}

// A settings file that is not JSON: one error line, the game starts online all the same and a
// rewarded button finds no video.
TEST(ServicesAdsPath, ABadSettingsFileMeansNoAdsAndOneErrorLine) {
  skytest::PublisherFixture publisher;
  ASSERT_GT(publisher.Start(), 0);
  skytest::TempDir assets;
  const std::filesystem::path dir = CopyOfTheAssets(assets);
  assets.Write("assets/ads.json", R"({"networks": {"ADMOB": {"fill": 2}}})");
  e2e::GameRun g(dir);
  skytest::LogCapture log;
  const json script = json::array({Press(6.0, "Play"), Press(8.0, "Free500")});
  ASSERT_EQ(g.Run({"--publisher", publisher.base(), "--screens", "services", "--realtime", "--seconds", "9"}, script,
                  {"*/PluginManager.LoadedAd", "*/PluginManager.isInternetAvailable"}),
            0);
  // The runner logs "[level] message".
  std::vector<std::string> adErrors;
  std::istringstream lines(log.All());
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("[error] ads:")) adErrors.push_back(line);
  ASSERT_EQ(adErrors.size(), 1u) << log.All();
  EXPECT_NE(adErrors[0].find("networks.ADMOB.fill must be a number from 0 to 1; no ads this run"), std::string::npos)
      << adErrors[0];
  EXPECT_EQ(g.Names(), (std::vector<std::string>{"SampleScene", "BaseScene", "MenuNew", "CharSel"}));
  EXPECT_EQ(g.Fields()["*/PluginManager.isInternetAvailable"], true);
  EXPECT_EQ(g.Fields()["*/PluginManager.LoadedAd"], 8) << "the menu's request is never answered";
  EXPECT_EQ(g.StoreSubset({{"TotalScore", 0}}), (json{{"TotalScore", 0}})) << "no video, no coins";
}

}  // namespace
