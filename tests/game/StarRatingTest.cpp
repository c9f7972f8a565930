// The in-game star-rating pop-up (the shipped prefab): the rating only goes up, four or five
// stars offer the store, fewer a thank-you, and either answer closes it, marks the game rated and
// reports "Star_Rating"; it opens only after the levels the document lists, until rated.

#include <gtest/gtest.h>

#include <fstream>

#include "ScreensFixture.h"
#include "engine/ui/Button.h"
#include "sdk/Services.h"
#include "sdk/native/StandInNative.h"
#include "services/AnalyticsHandler_Kestrel.h"
#include "services/GameDataHandler.h"
#include "services/RatePopHandler.h"
#include "services/RatePopUp_Kestrel.h"
#include "services/ServerDataHandler.h"
#include "support/PublisherFixture.h"

using screentest::Comp;
using screentest::json;
using screentest::Obj;

namespace {

class StarRating : public ::testing::Test {
 protected:
  // The prefab is written before the load because the scene's pop-up object refers to it by name.
  // Game data is loaded and the server document created here because the tests dereference both
  // without checking.
  StarRating() {
    w.world().WritePrefab("RatePopUp",
                          json::parse(std::ifstream(skytest::RepoRoot() / "assets/prefabs/services/RatePopUp.json")));
    json popup = {{"prefab", "RatePopUp"}, {"id", "ratepop"}, {"active", false}};
    w.Load(
        json::array({Obj("PluginManager", json::array({Comp("PluginManager"), Comp("GameDataHandler"),
                                                       Comp("ServerDataHandler"), Comp("AnalyticsHandler_Kestrel")})),
                     Obj("Handler", json::array({Comp("RatePopHandler", {{"RatePopObj", "#ratepop"}})})), popup}));
    w.Frames(1);
    GameDataHandler::Instance->NoInternetLoadGameData();
    ServerDataHandler::Instance->BaseData.emplace();
    ServerDataHandler::Instance->BaseData->RatePopUp.isEnabled = true;
    ServerDataHandler::Instance->BaseData->RatePopUp.levelNumbers = {3, 7, 10};
  }
  eng::GameObject* PopUp() { return RatePopHandler::Instance->RatePopObj.get(); }
  // The frame after activation lets the pop-up finish its set-up before a test reads or presses
  // anything.
  void Open() {
    PopUp()->SetActive(true);
    w.Frames(1);
  }
  // Stars are named "0" to "4", so pressing star n asks for n + 1 stars: "4" means a rating of
  // five.
  void Click(const std::string& star) { w.Find(star)->GetComponent<eng::Button>()->Press(); }
  // How many highlights are on, and that they are the first ones.
  int Lit() {
    int lit = 0;
    for (int i = 0; i < 5; ++i) {
      // The highlight is taken to be the star's first child, so the prefab has to keep it in that
      // place.
      const bool on = w.Find(std::to_string(i))->transform().children().front()->gameObject().activeSelf();
      // A lit star must directly follow the lit ones before it. If star 0 is off and star 1 on,
      // `lit` is still 0, the comparison is 1 < 1, and the check fails.
      EXPECT_EQ(on, i < lit + (on ? 1 : 0)) << "star " << i << " out of order";
      lit += on ? 1 : 0;
    }
    return lit;
  }
  bool Rated() { return GameDataHandler::Instance->GameData->isRated; }
  std::vector<std::string> StorePages() {
    return dynamic_cast<sdk::native::StandInNative&>(sdk::Services::Of(w.world().engine())->native()).storePages();
  }
  // Counts over the whole file, one JSON object per line, so the number grows through a test. If
  // there is no file yet, the loop does not run and the result is 0.
  int StarRatingReports() {
    std::ifstream in(w.world().engine().options().dataDir / AnalyticsHandler_Kestrel::kFile);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += json::parse(line)["event"] == "Star_Rating" ? 1 : 0;
    return n;
  }
  screentest::ScreenWorld w;
};

TEST_F(StarRating, TheRatingOnlyGoesUpAndFourOrFiveStarsOfferTheStore) {
  struct Case {
    std::vector<std::string> clicks;
    int stars;
    bool rateButton;
  };
  // Clicks "1", "4", "2" ask for 2, 5 and 3 stars; the rating climbs to 5 and the last click
  // cannot lower it. "0", "2" ends at 3, one short of the store offer.
  for (const Case& c : {Case{{"4", "1"}, 5, true}, Case{{"1"}, 2, false}, Case{{"0", "2"}, 3, false},
                        Case{{"2", "3"}, 4, true}, Case{{"3", "0", "3"}, 4, true}, Case{{"1", "4", "2"}, 5, true}}) {
    SCOPED_TRACE(json(c.clicks).dump());
    // Hiding the pop-up first makes Open a real change from inactive to active, which is what
    // turns the old highlights off.
    PopUp()->SetActive(false);
    Open();
    // Reset by hand: a rating only rises, so the 5 from the first case would otherwise carry into
    // all the later ones.
    RatePopUp_Kestrel::Instance->selectedStars = 0;
    EXPECT_EQ(Lit(), 0) << "every highlight is off when the pop-up opens";
    for (const std::string& s : c.clicks) Click(s);
    EXPECT_EQ(RatePopUp_Kestrel::Instance->selectedStars, c.stars);
    EXPECT_EQ(Lit(), c.stars);
    EXPECT_EQ(w.IsActive("Rate"), c.rateButton);
    EXPECT_EQ(w.IsActive("ThankYou"), !c.rateButton);
  }
}

TEST_F(StarRating, EitherAnswerClosesMarksRatedAndReportsOnlyRateOpensTheStore) {
  for (const bool rate : {false, true}) {
    SCOPED_TRACE(rate ? "rate" : "thank you");
    // The previous answer set this flag, and leaving it would let the Rated check pass without the
    // second answer doing anything.
    GameDataHandler::Instance->GameData->isRated = false;
    Open();
    RatePopUp_Kestrel::Instance->selectedStars = 0;
    Click(rate ? "4" : "1");
    w.Find(rate ? "Rate" : "ThankYou")->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(PopUp()->activeSelf());
    EXPECT_TRUE(Rated());
    // Reports add up across the passes: four lines after the thank-you, eight after the rating.
    // Store pages add up too, from none to one, so the order false, true matters.
    EXPECT_EQ(StarRatingReports(), (rate ? 2 : 1) * 4) << "one line per destination";
    EXPECT_EQ(StorePages().size(), rate ? 1u : 0u);
  }
  EXPECT_EQ(StorePages().back(), "https://play.google.com/store/apps/details?id=com.kestrel.skylinehero");
}

TEST_F(StarRating, ItOpensAfterAListedLevelWhileEnabledAndNotRated) {
  struct Case {
    int level;
    bool enabled;
    bool rated;
    bool documents;
    bool opens;
  };
  // The first case meets every condition; each of the others breaks exactly one: level not listed,
  // disabled, already rated, no document.
  for (const Case& c :
       {Case{7, true, false, true, true}, Case{8, true, false, true, false}, Case{7, false, false, true, false},
        Case{7, true, true, true, false}, Case{7, true, false, false, false}}) {
    SCOPED_TRACE(c.level);
    PopUp()->SetActive(false);
    // Leaves no document behind, so this case has to stay last: the next line would dereference an
    // empty one if a case with documents followed.
    if (!c.documents) ServerDataHandler::Instance->BaseData.reset();
    if (c.documents) ServerDataHandler::Instance->BaseData->RatePopUp.isEnabled = c.enabled;
    GameDataHandler::Instance->GameData->isRated = c.rated;
    RatePopHandler::Instance->ShowRatePopUp(c.level);
    EXPECT_EQ(PopUp()->activeSelf(), c.opens);
  }
}

}  // namespace
