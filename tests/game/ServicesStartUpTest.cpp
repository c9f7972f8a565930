// The start-up sequence against the local publisher server on loopback: the online path through
// "BaseScene", the offline paths, the documents' fallbacks, the version check and its dialog,
// the network time and the install count.

#include <gtest/gtest.h>
#include <httplib.h>

#include "ServicesFixture.h"
#include "engine/store/PrefStore.h"
#include "sdk/Services.h"
#include "sdk/ads/AdNetworks.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "services/DateTime.h"
#include "services/InternetHandler.h"
#include "services/KestrelLibHandler_Kestrel.h"
#include "services/ServerDataHandler.h"
#include "services/TrackInstallsHandler.h"
#include "support/ReadText.h"

using servicestest::json;
using servicestest::ServicesAssets;
using servicestest::ServicesRun;

namespace {

// The id under which the server counts this game's installations.
constexpr const char* kGamesId = "com.kestrel.skylinehero";

// Drives whole starts against a local publisher server and checks the scenes passed through, the
// fields of the services objects and the number of requests the server received. Faults, documents
// and settings have to be in place before Start, because the sequence reads them on its way to the
// first scene. All runs of a test share one data folder and one server, so what a start saves is
// seen by the next.
class ServicesStartUp : public ::testing::Test {
 protected:
  ServicesStartUp() {
    // The served documents differ from the shipped copies, so a test can tell which one was used.
    json common = publisher.Document("CommonData");
    common["MoreGames"] = "served.common";
    publisher.WriteDocument("CommonData", common);
    json base = publisher.Document("BaseData");
    base["Promo"]["PromoCode"] = "SERVED";
    publisher.WriteDocument("BaseData", base);
    EXPECT_GT(publisher.Start(), 0);
    // A fixed reply makes the network time predictable and far from the local clock, so the two
    // cannot be confused.
    publisher.server().SetFixedTime("07-03-2020#18:05:09");
  }
  // An empty base means the local server; "off" or another address replaces it. The caller owns
  // the run, and its end is the end of that start.
  std::unique_ptr<ServicesRun> Start(const std::string& base = {}) {
    return std::make_unique<ServicesRun>(assets, data.path(), base.empty() ? publisher.base() : base);
  }
  // Online to the game's first scene, the install count's request answered.
  void RunOnline(ServicesRun& run) {
    ASSERT_TRUE(run.UntilScene("Splash")) << "stuck in " << run.Active();
    // The install count may be answered after the scene has changed, so the scene alone is not
    // enough. Instance is tested first because the handler may not exist yet.
    ASSERT_TRUE(run.Until([] { return TrackInstallsHandler::Instance && TrackInstallsHandler::Instance->isDone; }));
  }
  skytest::PublisherFixture publisher;
  ServicesAssets assets;
  skytest::TempDir data;
};

TEST_F(ServicesStartUp, OnlineGoesThroughBaseSceneWithTheServedDocumentsAndTheNetworkTime) {
  auto run = Start();
  RunOnline(*run);
  // The trace lists the scenes in the order they were entered; the offline tests expect it without
  // BaseScene.
  EXPECT_EQ(run->trace(), (std::vector<std::string>{"SampleScene", "BaseScene", "Splash"}));
  EXPECT_EQ(run->Field("*/PluginManager.isInternetAvailable"), true);
  EXPECT_EQ(run->Field("*/PluginManager.currentDateTime"), "2020-03-07T18:05:09");
  EXPECT_EQ(run->Field("*/ServerDataHandler.CommonData")["MoreGames"], "served.common");
  EXPECT_EQ(run->Field("*/ServerDataHandler.BaseData")["Promo"]["PromoCode"], "SERVED");
  EXPECT_EQ(run->Field("*/ServerDataHandler.isInitilized"), true);
  EXPECT_FLOAT_EQ(PluginManager::Instance->lastShown >= 30.f, true) << "the first interstitial is not held back";
  // Connectivity and time are asked for exactly once per start, so a repeated request is caught
  // here.
  EXPECT_EQ(publisher.server().Requests("/ping"), 1);
  EXPECT_EQ(publisher.server().Requests("/time"), 1);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "GameData.dat")) << "BaseScene loaded the local record";
  EXPECT_EQ(run->native().CallsOf("showWebView").size(), 1u) << "the exit page is prepared once the documents are in";
}

// MenuAds entry 0 is ADMOB in the served document: the services scene waits for its interstitial
// to load or fail, then goes on; a failure there runs no failover. A loaded one shows in
// "BaseScene" and its close goes on into the game; the hub no longer counts it as loaded.
TEST_F(ServicesStartUp, TheAdmobStartUpInterstitialIsWaitedForLoadedOrNot) {
  struct Case {
    const char* what;
    double fill;
    int shows;
  };
  // With a fill of 1 the ad loads, with 0 it fails; both have to end in the same scenes.
  for (const Case& c : {Case{"loaded", 1.0, 1}, Case{"no fill", 0.0, 0}}) {
    SCOPED_TRACE(c.what);
    // Written before each start so that the run begins with this case's networks. The latency of
    // half a second makes start-up really wait for the ad.
    assets.dir.WriteJson("ads.json", {{"networks", {{"ADMOB", {{"fill", c.fill}, {"latency", 0.5}, {"closeAfter", 0}}},
                                                    {"VUNGLE", {{"fill", 1}}}}}});
    auto run = Start();
    sdk::ads::AdNetworks& ads = sdk::Services::Of(run->engine())->ads();
    // A loaded ad stays open until it is closed, so the condition also plays the part of the
    // player: it closes the overlay as soon as its close button is shown. Without that the run
    // would never reach the first scene.
    ASSERT_TRUE(run->Until([&] {
      if (ads.overlay().open() && ads.overlay().closeShown()) ads.overlay().Close();
      return run->Active() == "Splash";
    })) << "stuck in " << run->Active();
    RunOnline(*run);
    EXPECT_EQ(run->trace(), (std::vector<std::string>{"SampleScene", "BaseScene", "Splash"}));
    EXPECT_EQ(ads.network("ADMOB")->shows(sdk::ads::AdKind::Interstitial), c.shows);
    EXPECT_EQ(run->Field("*/PluginManager.LoadedAd"), 7);
    EXPECT_EQ(run->Field("*/AdmobHandler_Kestrel.isInitialized"), true);
    EXPECT_EQ(run->Field("*/VungleAdHandler_Kestrel.isInitialized"), true) << "OnDataLoaded set it up";
    if (c.fill > 0) {
      EXPECT_LT(PluginManager::Instance->lastShown, 30.f) << "an ADMOB load restarts the pacing";
    }
  }
}

TEST_F(ServicesStartUp, EachInstallationIsCountedOnceAndAFailedTryIsRepeatedAtTheNextStart) {
  // The server answers this endpoint with an error until the faults are cleared, so the first
  // start's count fails.
  publisher.server().SetFault("/installs/count", *publisher::Fault::Parse("status:503"));
  {
    // The inner block ends the first run before the next one opens the same data folder.
    auto run = Start();
    RunOnline(*run);
    EXPECT_FALSE(run->engine().prefs().HasKey("CountIncreasedOnInstall")) << "a failed try writes nothing";
  }
  EXPECT_EQ(publisher.server().InstallCount(kGamesId), 0);
  publisher.server().ClearFaults();
  // The first of these starts is counted and writes the key; the second finds the key and sends
  // nothing.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    auto run = Start();
    RunOnline(*run);
    EXPECT_EQ(run->engine().prefs().GetString("CountIncreasedOnInstall"), "Increased");
  }
  EXPECT_EQ(publisher.server().InstallCount(kGamesId), 1);
  // The server also counts requests it answers with a fault, so this number shows both tries while
  // the install count shows one.
  EXPECT_EQ(publisher.server().Requests("/installs/count"), 2) << "one failed, one counted, none after";
  publisher.Stop();
  publisher.Start();
  EXPECT_EQ(publisher.server().InstallCount(kGamesId), 1) << "the count survives a restart of the server";
}

TEST_F(ServicesStartUp, OfflineGoesStraightToTheFirstSceneWithoutDocuments) {
  // Read before the server stops; afterwards the port is closed and a connection to it is refused.
  const int port = publisher.server().port();
  publisher.Stop();
  // One address where nobody listens and one setting that turns the publisher off; both must end
  // in the same state.
  for (const std::string& base : {"http://127.0.0.1:" + std::to_string(port), std::string("off")}) {
    SCOPED_TRACE(base);
    auto run = Start(base);
    ASSERT_TRUE(run->UntilScene("Splash"));
    // Extra frames after the scene is reached, so a late second scene change or a late document
    // would still be noticed.
    run->Frames(30);
    EXPECT_EQ(run->trace(), (std::vector<std::string>{"SampleScene", "Splash"}));
    EXPECT_EQ(run->Field("*/PluginManager.isInternetAvailable"), false);
    // Null, not a record of defaults: the shipped copies are not used when there is no connection.
    EXPECT_EQ(run->Field("*/ServerDataHandler.BaseData"), json());
    EXPECT_EQ(run->Field("*/ServerDataHandler.CommonData"), json());
    // The local record does not depend on the connection and is created here too, although
    // BaseScene is skipped.
    EXPECT_TRUE(std::filesystem::exists(data.path() / "GameData.dat"));
  }
}

TEST_F(ServicesStartUp, AHangingConnectivityCheckIsCutAfterTenSecondsOfFrameTime) {
  publisher.server().SetFault("/ping", *publisher::Fault::Parse("hang"));
  auto run = Start();
  // At 60 frames per second, 590 frames are just short of the ten seconds, so the check must still
  // be waiting.
  run->Frames(590);  // 9.83 s
  EXPECT_EQ(run->Active(), "SampleScene");
  EXPECT_FALSE(InternetHandler::Instance->failed);
  // Together 610 frames, or 10.17 s. The time is counted in frames, so the test does not really
  // have to wait ten seconds.
  run->Frames(20);  // 10.17 s
  EXPECT_EQ(run->Active(), "Splash");
  EXPECT_TRUE(InternetHandler::Instance->failed);
  EXPECT_GT(InternetHandler::Instance->timer, 10.f);
  EXPECT_EQ(run->Field("*/PluginManager.isInternetAvailable"), false);
}

TEST_F(ServicesStartUp, AFailedDocumentFallsBackToTheShippedCopyAndStartUpGoesOn) {
  struct Case {
    const char* document;
    const char* fault;
  };
  // Three ways to fail for each document: an error status, a dropped connection, and a reply that
  // cannot be used as a document.
  for (const Case& c : {Case{"CommonData", "status:500"}, Case{"CommonData", "drop"}, Case{"CommonData", "garbage"},
                        Case{"BaseData", "status:404"}, Case{"BaseData", "drop"}, Case{"BaseData", "garbage"}}) {
    SCOPED_TRACE(std::string(c.document) + " " + c.fault);
    // Clears the fault of the previous case, so that exactly one document fails at a time.
    publisher.server().ClearFaults();
    publisher.server().SetFault(std::string("/data/") + c.document + ".json", *publisher::Fault::Parse(c.fault));
    auto run = Start();
    ASSERT_TRUE(run->UntilScene("Splash"));
    // The failed document has to show the shipped value and the other one the served value, which
    // proves that the two fall back separately.
    const bool commonFailed = std::string(c.document) == "CommonData";
    EXPECT_EQ(run->Field("*/ServerDataHandler.CommonData")["MoreGames"],
              commonFailed ? "com.kestrel.skyracer" : "served.common");
    EXPECT_EQ(run->Field("*/ServerDataHandler.BaseData")["Promo"]["PromoCode"], commonFailed ? "SERVED" : "SKY7H3R0");
  }
}

TEST_F(ServicesStartUp, AnUnusableShippedCopyGivesTheDefaults) {
  // The served document must fail first, since the shipped copy is read only then.
  publisher.server().SetFault("/data/BaseData.json", *publisher::Fault::Parse("status:500"));
  // An empty file, a text cut off in the middle, and valid JSON that is not an object.
  for (const char* shipped : {"", "{\"MenuAds\": ", "[1, 2]"}) {
    SCOPED_TRACE(shipped);
    assets.dir.Write("publisher/BaseData.txt", shipped);
    auto run = Start();
    ASSERT_TRUE(run->UntilScene("Splash"));
    const json base = run->Field("*/ServerDataHandler.BaseData");
    EXPECT_EQ(base["MenuAds"], json::array());
    // The default is ROTATIONAL, written as 1, so the record was filled with its defaults rather
    // than with zeros.
    EXPECT_EQ(base["InterstitialAdsShowingType"], 1);
    EXPECT_EQ(base["AdsDelay"]["AdToAdDelay"], 0.0);
  }
}

TEST_F(ServicesStartUp, ADifferentVersionOpensTheUpdateDialogAndBothAnswersGoOn) {
  json base = publisher.Document("BaseData");
  // The installed version is 1.2. The armv7 entry equals it, while 1.2.0 differs as text even
  // though it might be read as the same number.
  base["version"] = {{"armv7", "1.2"}, {"x86", "1.2.0"}};
  publisher.WriteDocument("BaseData", base);
  assets.deployment["installedVersion"] = "1.2";
  assets.WriteDeployment();
  struct Case {
    const char* arch;
    bool dialog;
  };
  // Only the x86 processor is measured against the differing entry, so it alone gets the dialog.
  for (const Case& c : {Case{"armv7l", false}, Case{"aarch64", false}, Case{"x86_64", true}}) {
    SCOPED_TRACE(c.arch);
    ServicesRun run(assets, data.path(), publisher.base(), c.arch);
    // Stops at whichever comes first, the dialog or the game, so a case without a dialog does not
    // wait in vain.
    ASSERT_TRUE(run.Until([&] { return run.native().dialogOpen() || run.Active() == "Splash"; }));
    EXPECT_EQ(run.native().dialogOpen(), c.dialog);
  }
  for (const bool update : {false, true}) {
    SCOPED_TRACE(update ? "Update" : "Cancel");
    ServicesRun run(assets, data.path(), publisher.base(), "x86_64");
    ASSERT_TRUE(run.Until([&] { return run.native().dialogOpen(); }));
    const auto dialog = run.native().CallsOf("showAlertDialog").back().args;
    EXPECT_EQ(dialog, (std::vector<std::string>{"Please Update The Game To Latest Version!!!", "Update", "Cancel"}));
    // The bridge remembers which dialog is open, since the native answer is only yes or no and has
    // to be matched to its question.
    EXPECT_EQ(KestrelLibHandler_Kestrel::Instance->openDialog, NativeDialogType::UPDATEPOPUP);
    run.native().AnswerDialog(update);
    // "Cancel" goes on at once. "Update" opens the store page and holds the start until the game
    // is resumed.
    if (update) {
      run.Frames(30);
      EXPECT_EQ(run.Active(), "SampleScene") << "waits for the player to come back from the store";
      const auto& pages = dynamic_cast<sdk::native::StandInNative&>(sdk::Services::Of(run.engine())->native()).storePages();
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_EQ(pages[0], "https://play.google.com/store/apps/details?id=com.kestrel.skylinehero");
      // Stands for the player's return from the store: the pause ends and start-up goes on.
      KestrelLibHandler_Kestrel::Instance->OnApplicationPause(false);
    }
    ASSERT_TRUE(run.UntilScene("Splash"));
    EXPECT_EQ(run.trace(), (std::vector<std::string>{"SampleScene", "BaseScene", "Splash"}));
    EXPECT_EQ(KestrelLibHandler_Kestrel::Instance->openDialog, NativeDialogType::NONE);
  }
}

TEST_F(ServicesStartUp, AMalformedTimeReplyOrATimeErrorFallsBackToLocalTime) {
  // The empty entry sets no fault and relies on the time text below, which has the year first and
  // no "#". The other one replaces the reply with an error.
  for (const char* fault : {"", "status:500"}) {
    SCOPED_TRACE(fault);
    publisher.server().ClearFaults();
    publisher.server().SetFixedTime("2020-03-07 18:05:09");
    if (*fault) publisher.server().SetFault("/time", *publisher::Fault::Parse(fault));
    // Taken before the start, so that the time used must lie between this moment and the end of
    // the run.
    const DateTime before = DateTime::LocalNow();
    auto run = Start();
    RunOnline(*run);
    const auto got = DateTime::FromText(run->Field("*/PluginManager.currentDateTime").get<std::string>());
    ASSERT_TRUE(got);
    // The text has the year first and fixed widths, so comparing it as text is the same as
    // comparing the times.
    EXPECT_GE(got->ToText(), before.ToText());
    EXPECT_LE(got->ToText(), DateTime::LocalNow().ToText());
  }
}

}  // namespace

namespace {

// The server answers only from its folder, by plain names, whatever the request asks.
TEST(PublisherServerFiles, OnlyPlainNamesInsideItsFolderAreServed) {
  skytest::PublisherFixture publisher;
  skytest::TempDir outside;
  outside.Write("secret.json", "{}");
  // The link has a plain name inside the served folder but points outside it, so checking the name
  // alone would not be enough.
  std::filesystem::create_symlink(outside.path() / "secret.json",
                                  publisher.Root() / "data" / "link.json");
  ASSERT_GT(publisher.Start(), 0);
  httplib::Client client("127.0.0.1", publisher.server().port());
  struct Case {
    const char* path;
    int status;
  };
  // A hidden file, a step to the parent folder and escaped slashes are all answered as not found.
  // The count needs a well-formed id, so a missing one or one with a slash is a bad request. The
  // first and last cases show that ordinary files are still served.
  for (const Case& c : {Case{"/data/BaseData.json", 200}, Case{"/data/link.json", 404}, Case{"/data/..%2F..%2Fetc%2Fpasswd", 404},
                        Case{"/data/.hidden", 404}, Case{"/data/../exit.html", 404}, Case{"/installs/count?gamesid=..%2Fx", 400},
                        Case{"/installs/count", 400}, Case{"/ads/kestrel_ad.svg", 200}}) {
    SCOPED_TRACE(c.path);
    const auto res = client.Get(c.path);
    // Checked on its own because a failed connection gives no response to read a status from.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
  }
}

}  // namespace

namespace {

TEST(PublisherServerPort, APortInUseIsNotShared) {
  skytest::PublisherFixture first, second;
  ASSERT_GT(first.Start(), 0);
  publisher::PublisherServer::Options o;
  o.root = second.Root();
  // The second server has its own folder and database, so the port is the only thing that can
  // clash.
  o.database = second.Root() / "installs.db";
  o.port = first.server().port();
  publisher::PublisherServer clash(o);
  // Start reports failure as -1 instead of binding next to the first server, where requests could
  // reach either of the two.
  EXPECT_EQ(clash.Start(), -1);
}

}  // namespace
