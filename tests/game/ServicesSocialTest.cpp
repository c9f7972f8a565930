// The social functions of the services layer against the local publisher server: the store links,
// promo codes, the rate, share and exit dialogs, sharing per channel, the back key and the exit
// page online and offline, the page reports and the local notifications.

#include <gtest/gtest.h>

#include <fstream>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/store/PrefStore.h"
#include "services/AnalyticsHandler_Kestrel.h"
#include "services/GameDataHandler.h"
#include "services/KestrelLibHandler_Kestrel.h"
#include "services/LocalNotificationHandler_Kestrel.h"
#include "services/ServerDataHandler.h"

using servicestest::json;
using servicestest::ServicesAssets;
using servicestest::ServicesRun;

namespace {

// The address expected wherever the game's own store page is opened or shared.
constexpr const char* kOwnPage = "https://play.google.com/store/apps/details?id=com.kestrel.skylinehero";

// Runs the services layer against a local publisher server whose documents are adjusted before the
// run reads them. Tests call the hub or the bridge directly, answer dialogs through the native
// library, and then compare the recorded native calls, the opened store pages and the local
// record. Those recordings belong to one run and start empty after Start, while the data folder
// carries saved state from one run to the next within a test.
class ServicesSocial : public ::testing::Test {
 protected:
  ServicesSocial() {
    // The server starts before the documents are edited, because the exit page links written below
    // contain its address.
    EXPECT_GT(publisher.Start(), 0);
    json common = publisher.Document("CommonData");
    common["ExitPage"] = {{"Landscape_Link", publisher.base() + "/exit.html"},
                          {"Portrait_Link", publisher.base() + "/exit.html"}};
    publisher.WriteDocument("CommonData", common);
    json base = publisher.Document("BaseData");
    base["MenuAds"] = {3};  // no start-up ad: straight into the game
    publisher.WriteDocument("BaseData", base);
    assets.dir.WriteJson("device.json", {{"installedApps", {"com.whatsapp"}}});
  }
  // Into the game's first scene, online (or offline with "off").
  void Start(const std::string& base = {}) {
    // The old run must be gone before the new one is built: both use the same data folder and the
    // same static Instance pointers, and assigning directly would build the second while the first
    // still lives.
    run.reset();
    run = std::make_unique<ServicesRun>(assets, data.path(), base.empty() ? publisher.base() : base);
    ASSERT_TRUE(run->UntilScene("Splash")) << "stuck in " << run->Active();
    run->Frames(2);
  }
  // The Instance pointers are looked up on each call because a restart replaces the objects; a
  // reference kept across Start would dangle.
  PluginManager& hub() { return *PluginManager::Instance; }
  KestrelLibHandler_Kestrel& bridge() { return *KestrelLibHandler_Kestrel::Instance; }
  sdk::native::StandInNative& device() {
    return dynamic_cast<sdk::native::StandInNative&>(sdk::Services::Of(run->engine())->native());
  }
  // The toast texts of the current run in the order they were shown, so back() is the latest one.
  std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (const auto& c : run->native().CallsOf("showMessage")) out.push_back(c.args.at(0));
    return out;
  }
  std::vector<std::vector<std::string>> ArgsOf(const std::string& operation) {
    std::vector<std::vector<std::string>> out;
    for (const auto& c : run->native().CallsOf(operation)) out.push_back(c.args);
    return out;
  }
  ::GameData& Record() { return *GameDataHandler::Instance->GameData; }
  ::BaseData& Base() { return *ServerDataHandler::Instance->BaseData; }
  // The key is held for one frame and released for another, so a second call counts as a new press
  // and not as the same key still being down.
  void PressBack() {
    run->engine().input().FeedKey(eng::KeyCode::Escape, true);
    run->Frames(1);
    run->engine().input().FeedKey(eng::KeyCode::Escape, false);
    run->Frames(1);
  }

  // The run is declared last and so destroyed first, while the server and both folders it uses
  // still exist.
  skytest::PublisherFixture publisher;
  ServicesAssets assets;
  skytest::TempDir data;
  std::unique_ptr<ServicesRun> run;
};

TEST_F(ServicesSocial, MoreGamesOpensAPackagesPageOrThePublisherSearchAndRefusesAMalformedPackage) {
  Start();
  struct Case {
    const char* value;
    const char* page;  // empty: nothing opens
  };
  // A value without a dot is taken as a publisher's name and escaped into the search address, so
  // "&c=apps" stays part of the name. A value with a dot has to be a well-formed package: an empty
  // part, a part starting with a digit, or characters such as &, : and ( open nothing at all.
  for (const Case& c :
       {Case{"com.example.game", "https://play.google.com/store/apps/details?id=com.example.game"},
        Case{"KestrelGames", "https://play.google.com/store/search?q=pub:KestrelGames"},
        Case{"Kestrel Games&c=apps", "https://play.google.com/store/search?q=pub:Kestrel%20Games%26c%3Dapps"},
        Case{"com.example..game", ""}, Case{"com.example.game&hl=x", ""}, Case{"javascript:alert(1).example", ""},
        Case{"com.9lives.game", ""}}) {
    SCOPED_TRACE(c.value);
    // Changes the document already in memory, so each value is tried without another start.
    ServerDataHandler::Instance->CommonData->MoreGames = c.value;
    const std::size_t before = device().storePages().size();
    hub().MoreGames();
    if (*c.page) {
      ASSERT_EQ(device().storePages().size(), before + 1);
      EXPECT_EQ(device().storePages().back(), c.page);
    } else {
      EXPECT_EQ(device().storePages().size(), before);
    }
  }
  Start("off");
  hub().MoreGames();
  EXPECT_TRUE(device().storePages().empty()) << "no documents offline, no link";
}

TEST_F(ServicesSocial, APromoCodeIsTakenInAnyLetterCaseOnceAndNeverOffline) {
  Start();
  // The score at the start is the baseline, so the test does not depend on how many coins a new
  // player has.
  const int coins = run->engine().prefs().GetInt("TotalScore");
  struct Step {
    const char* code;
    const char* toast;
    int paid;
  };
  // The paid column is the total so far, not the payment of that step: it stays at 100 after the
  // first valid code, so a second payment would show as 200. The first code is one character
  // short, and the valid one is given in lower, upper and mixed case.
  for (const Step& s : {Step{"SKY7H3R", "Invalid PromoCode", 0}, Step{"", "Invalid PromoCode", 0},
                        Step{"sky7h3r0", "Promo Code Applied Successfully..!", 100},
                        Step{"SKY7H3R0", "Promo Code is valid for one time..!", 100},
                        Step{"Sky7h3R0", "Promo Code is valid for one time..!", 100}}) {
    SCOPED_TRACE(s.code);
    bridge().PromoCallback(s.code);
    EXPECT_EQ(Toasts().back(), s.toast);
    EXPECT_EQ(run->engine().prefs().GetInt("TotalScore"), coins + s.paid);
  }
  EXPECT_TRUE(Record().isPromoCodeApplied);
  EXPECT_EQ(Toasts().size(), 5u) << "one toast per code";

  // A new data folder is needed because the first run has already used the code there; with the
  // old one, the flag checked at the end could be true for that reason.
  skytest::TempDir fresh;
  run.reset();
  run = std::make_unique<ServicesRun>(assets, fresh.path(), "off");
  ASSERT_TRUE(run->UntilScene("Splash"));
  bridge().PromoCallback("SKY7H3R0");
  // This run is new, so the list holds only its own toast, and the connection is checked before
  // the code is judged.
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Internet Not available"});
  EXPECT_FALSE(Record().isPromoCodeApplied);
}

TEST_F(ServicesSocial, TheRateAndShareDialogsActOnYesOnly) {
  Start();
  struct Case {
    const char* dialog;
    bool yes;
    std::vector<std::string> storePages;
    std::vector<std::vector<std::string>> intentShares;
    bool rated;
  };
  // All cases share one run, so the expected lists add up: the last row still holds the share made
  // in the row before it. The "no" answers come first, while the lists are empty and any action
  // would be noticed.
  const std::vector<Case> cases = {
      {"rate", false, {}, {}, false},
      {"share", false, {}, {}, false},
      {"share", true, {}, {{kOwnPage}}, false},
      {"rate", true, {kOwnPage}, {{kOwnPage}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + (c.yes ? " yes" : " no"));
    if (std::string(c.dialog) == "rate")
      hub().ShowRatePopUp();
    else
      hub().ShowSharePopUp();
    ASSERT_TRUE(run->native().dialogOpen());
    run->native().AnswerDialog(c.yes);
    // The answer reaches the bridge in a later frame; without these frames the checks would see
    // the state before it.
    run->Frames(2);
    EXPECT_EQ(device().storePages(), c.storePages);
    EXPECT_EQ(ArgsOf("nativeIntentShare"), c.intentShares);
    EXPECT_EQ(Record().isRated, c.rated);
    EXPECT_EQ(bridge().openDialog, NativeDialogType::NONE);
  }
  // Only the first two are compared, and their positions follow the order of the cases: rate, then
  // share.
  const auto dialogs = ArgsOf("showAlertDialog");
  EXPECT_EQ(dialogs.at(0), (std::vector<std::string>{"Please Rate this game", "Rate US", "Cancel"}));
  EXPECT_EQ(dialogs.at(1), (std::vector<std::string>{"Skyline Hero&#10;  Please Share!", "Share", "Cancel"}));
}

TEST_F(ServicesSocial, TheRateAndShareDialogsOpenOnlyAfterTheListedLevels) {
  Start();
  struct Case {
    bool enabled;
    bool rated;
    int level;
    bool rateDialog;
  };
  // The rate dialog needs three things at once: it is enabled, the game is not rated yet, and the
  // level is in the list. The first case meets them all and each later one breaks exactly one.
  for (const Case& c : {Case{true, false, 7, true}, Case{true, false, 6, false}, Case{false, false, 7, false},
                        Case{true, true, 7, false}}) {
    SCOPED_TRACE(c.level);
    Base().RatePopUp.isEnabled = c.enabled;
    Record().isRated = c.rated;
    const std::size_t before = ArgsOf("showAlertDialog").size();
    hub().ShowRatePopUp(c.level);
    // Counting calls before and after makes each case independent of the dialogs that earlier ones
    // opened.
    EXPECT_EQ(ArgsOf("showAlertDialog").size(), before + (c.rateDialog ? 1 : 0));
    // An open dialog is answered "no" so that the next case starts without one and the record
    // stays unrated.
    if (run->native().dialogOpen()) run->native().AnswerDialog(false);
    run->Frames(2);
  }
  // The share dialog has its own list: level 8 opens it and level 7, which opens the rate dialog,
  // does not.
  for (const auto& [level, shown] : std::vector<std::pair<int, bool>>{{8, true}, {7, false}}) {
    SCOPED_TRACE(level);
    const std::size_t before = ArgsOf("showAlertDialog").size();
    hub().ShowSharePopUp(level);
    EXPECT_EQ(ArgsOf("showAlertDialog").size(), before + (shown ? 1 : 0));
    if (run->native().dialogOpen()) run->native().AnswerDialog(false);
    run->Frames(2);
  }
}

TEST_F(ServicesSocial, EachChannelSharesItsLinkWithItsAppAndAMissingAppIsToasted) {
  Start();
  // This refers into the loaded document of the current run, so it may be used only until the next
  // Start.
  const Share& links = Base().Share;
  struct Case {
    ::NativeShare channel;
    std::string link;
    const char* package;
    const char* toast;  // empty: the app is there
  };
  // Each case copies its link as a string. INSTAGRAM has no link of its own here and is expected
  // to send the Facebook one. Only com.whatsapp is listed as installed, so it is the one case
  // without a toast.
  for (const Case& c :
       {Case{::NativeShare::FACEBOOK, links.FacebookShare, "com.facebook.katana", "Facebook App Not Installed"},
        Case{::NativeShare::TWITTER, links.TwitterShare, "com.twitter.android", "Twitter App Not Installed"},
        Case{::NativeShare::WHATSAPP, links.WhatsAppShare, "com.whatsapp", ""},
        Case{::NativeShare::INSTAGRAM, links.FacebookShare, "com.instagram.android", "Instagram App Not Installed"}}) {
    SCOPED_TRACE(c.package);
    const std::size_t toasts = Toasts().size();
    hub().NativeShare(c.channel);
    run->Frames(2);
    // The share request goes to the native library even when the app is missing; it is the library
    // that reports the absence, and the bridge turns that into a toast.
    EXPECT_EQ(ArgsOf("nativeShare").back(), (std::vector<std::string>{c.link, c.package}));
    if (*c.toast)
      EXPECT_EQ(Toasts().back(), c.toast);
    else
      EXPECT_EQ(Toasts().size(), toasts);
  }
  // COMMON names no app: it goes through the system's own share call with the game's store page.
  hub().NativeShare(::NativeShare::COMMON);
  EXPECT_EQ(ArgsOf("nativeIntentShare"), (std::vector<std::vector<std::string>>{{kOwnPage}}));

  // An intent address could start an arbitrary component on the device, so the link's scheme is
  // checked before the native call and the number of shares must not change.
  Base().Share.TwitterShare = "intent://share#Intent;package=x;end";
  const std::size_t shares = ArgsOf("nativeShare").size();
  hub().NativeShare(::NativeShare::TWITTER);
  EXPECT_EQ(ArgsOf("nativeShare").size(), shares) << "only http and https links are shared";

  Start("off");
  hub().NativeShare(::NativeShare::WHATSAPP);
  hub().NativeShare(::NativeShare::COMMON);
  // One toast for each of the two attempts, and the empty lists below show that neither got as far
  // as a native call.
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Internet Not Available", "Internet Not Available"}));
  EXPECT_TRUE(ArgsOf("nativeShare").empty());
  EXPECT_TRUE(ArgsOf("nativeIntentShare").empty());
}

TEST_F(ServicesSocial, TheBackKeyOpensAndClosesTheExitPageOnlineAndAsksOffline) {
  Start();
  // The page is handed to the native library during start-up, before any key is pressed; the back
  // key then only has to show it.
  ASSERT_EQ(ArgsOf("showWebView").at(0), (std::vector<std::string>{publisher.base() + "/exit.html", "PluginManager"}));
  PressBack();
  EXPECT_TRUE(run->native().webViewShown());
  EXPECT_TRUE(bridge().isExitPageOpen);
  // The same key closes the page again, and the bridge's flag has to follow the native state, or
  // the next press would do the wrong thing.
  PressBack();
  EXPECT_FALSE(run->native().webViewShown());
  EXPECT_FALSE(bridge().isExitPageOpen);
  EXPECT_EQ(ArgsOf("hideWebView").size(), 1u);
  EXPECT_FALSE(run->native().dialogOpen());

  // Offline there are no documents and so no exit page, and the key falls back to the native
  // question.
  Start("off");
  PressBack();
  EXPECT_FALSE(run->native().webViewShown());
  ASSERT_TRUE(run->native().dialogOpen());
  EXPECT_EQ(ArgsOf("showAlertDialog").back(), (std::vector<std::string>{"Do you want to exit?", "Yes", "No"}));
  run->native().AnswerDialog(true);
  run->Frames(2);
  EXPECT_TRUE(run->engine().quitRequested());
}

TEST_F(ServicesSocial, AnExitPageThatIsNoWebLinkIsNeverLoadedAndTheBackKeyAsksInstead) {
  // Two schemes that are not web links, then two http addresses that are still unusable: one
  // without a host and one with a space in front of it.
  for (const char* link : {"file:///etc/passwd", "javascript:close()", "http://", "https:// spaced.example/"}) {
    SCOPED_TRACE(link);
    // The document has to be rewritten before Start, since it is fetched during start-up; a later
    // change would not reach the running game.
    json common = publisher.Document("CommonData");
    common["ExitPage"] = {{"Landscape_Link", link}, {"Portrait_Link", link}};
    publisher.WriteDocument("CommonData", common);
    Start();
    EXPECT_TRUE(ArgsOf("showWebView").empty());
    PressBack();
    EXPECT_FALSE(run->native().webViewShown());
    // Refusing the link must not leave the back key without effect.
    EXPECT_TRUE(run->native().dialogOpen());
  }
}

TEST_F(ServicesSocial, TheExitPagesAnswersRateOpenAWellFormedPackageHideAndQuit) {
  Start();
  struct Case {
    const char* text;
    std::vector<std::string> pages;
  };
  // "rateit" stands for the game's own page and a well-formed package for that package's page. A
  // package with extra query text, a full address and an empty text open nothing, so the page
  // cannot choose an arbitrary address.
  const std::vector<Case> cases = {
      {"rateit", {kOwnPage}},
      {"com.kestrel.citydrift", {"https://play.google.com/store/apps/details?id=com.kestrel.citydrift"}},
      {"com.kestrel.citydrift&referrer=x", {}},
      {"https://evil.example/page", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t before = device().storePages().size();
    bridge().WebViewCallback(c.text);
    // Cuts out the pages opened by this one call; the list itself keeps growing over the cases.
    const std::vector<std::string> opened(device().storePages().begin() + static_cast<long>(before),
                                          device().storePages().end());
    EXPECT_EQ(opened, c.pages);
  }
  bridge().WebViewCallback("no");
  EXPECT_EQ(ArgsOf("hideWebView").size(), 1u);
  EXPECT_FALSE(run->engine().quitRequested());
  // Set only in memory, so finding it in the file afterwards proves that "close" wrote the record.
  Record().isRated = true;
  bridge().WebViewCallback("close");
  EXPECT_TRUE(run->engine().quitRequested());
  EXPECT_NE(GameDataHandler::Instance->getLocalGameData(data.path() / "GameData.dat").find("\"isRated\":true"),
            std::string::npos)
      << "the record is saved before the game quits";
}

TEST_F(ServicesSocial, ToastsAndTheLoadingIndicatorGoToTheNativeLibrary) {
  Start();
  hub().ShowToast("Hello");
  hub().ShowLoading();
  EXPECT_TRUE(run->native().loadingShown());
  EXPECT_EQ(ArgsOf("showLoading"), (std::vector<std::vector<std::string>>{{"Loading", "Wait"}}));
  // With no ad to show, the hub has to take down the indicator it put up, or it would stay on
  // screen. The last check shows that this adds no toast.
  hub().OnNoAdsFound();
  EXPECT_FALSE(run->native().loadingShown());
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Hello"});
}

// Reads a file with one JSON value per line. A missing file gives an empty list, while a blank or
// broken line makes the parser throw and fails the test.
std::vector<json> Lines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

TEST_F(ServicesSocial, EachPageReportIsOneTaggedLinePerSinkInOrder) {
  Start();
  // Thirty frames at 60 per second are 0.5 s, so each report below must carry a time above 0.4; a
  // clock that starts with the report would give almost zero.
  run->Frames(30);
  using Page = AnalyticsHandler_Kestrel::Page;
  hub().SetReachedPage(Page::Level_Completed, 5);
  hub().SetReachedPage("Star_Rating");
  hub().SetReachedPage(Page::Pause_To_Home);
  hub().SetReachedPage("Custom_Page", 12);
  const std::vector<json> lines = Lines(data.path() / AnalyticsHandler_Kestrel::kFile);
  // Four reports to four sinks each.
  ASSERT_EQ(lines.size(), 16u);
  const std::vector<std::pair<std::string, std::string>> sinks = {{"crash-reporting", "custom event"},
                                                                  {"social", "app event"},
                                                                  {"platform-analytics", "custom event"},
                                                                  {"game-analytics", "design event"}};
  struct Report {
    const char* event;
    const char* page;
    json level;
  };
  // A report made by name sends that name as its event but does not move the reached page, so
  // "Star_Rating" still carries Level_Completed. Only reports made with a Page value change it. A
  // null level means that the line has no level key.
  const std::vector<Report> reports = {{"Level_Completed", "Level_Completed", 5},
                                       {"Star_Rating", "Level_Completed", nullptr},
                                       {"Pause_To_Home", "Pause_To_Home", nullptr},
                                       {"Custom_Page", "Pause_To_Home", 12}};
  for (std::size_t r = 0; r < reports.size(); ++r) {
    for (std::size_t s = 0; s < sinks.size(); ++s) {
      const json& line = lines[r * 4 + s];
      SCOPED_TRACE(line.dump());
      EXPECT_EQ(line["sink"], sinks[s].first);
      EXPECT_EQ(line["kind"], sinks[s].second);
      EXPECT_EQ(line["event"], reports[r].event);
      EXPECT_EQ(line["page"], reports[r].page);
      // A missing key is turned into JSON null, which equals the expected null, so no stray level
      // passes unnoticed.
      EXPECT_EQ(line.contains("level") ? line["level"] : json(), reports[r].level);
      EXPECT_GT(line["time"].get<double>(), 0.4) << "unscaled seconds since the start";
    }
  }
  EXPECT_EQ(AnalyticsHandler_Kestrel::Instance->ReachedPage, Page::Pause_To_Home);
}

TEST_F(ServicesSocial, LeavingSchedulesADayLaterReminderAndComingBackCancelsThemAll) {
  Start("off");
  // The handler is taken from the scene object and called directly, which stands in for the
  // system's pause messages.
  auto* notes = run->engine().world().Find("PluginManager")->GetComponent<LocalNotificationHandler_Kestrel>();
  ASSERT_NE(notes, nullptr);
  notes->OnApplicationPause(true);
  // Leaving twice without coming back adds a second reminder instead of replacing the first, so
  // there are two ids to remember and cancel.
  notes->OnApplicationPause(true);
  const auto set = ArgsOf("SetNotification");
  ASSERT_EQ(set.size(), 2u);
  for (const auto& args : set) {
    // One day in milliseconds: 24 * 60 * 60 * 1000 = 86400000.
    EXPECT_EQ(args.at(3), "86400000");
    EXPECT_EQ(args.back(), "channel_id");
  }
  ASSERT_NE(set[0][0], set[1][0]);
  // The ids are kept in the preferences joined by "#"; equal ids would make one cancellation hit
  // both, hence the check above.
  EXPECT_EQ(run->engine().prefs().GetString("NotificationIds"), set[0][0] + "#" + set[1][0]);
  notes->OnApplicationPause(false);
  EXPECT_EQ(ArgsOf("CancelNotification"), (std::vector<std::vector<std::string>>{{set[0][0]}, {set[1][0]}}));
  // The default "unset" tells an emptied entry from a missing one: the key has to be there and
  // hold an empty text.
  EXPECT_EQ(run->engine().prefs().GetString("NotificationIds", "unset"), "");
  EXPECT_EQ(json::parse(std::ifstream(run->native().notificationsFile())), json::array());
}

}  // namespace
