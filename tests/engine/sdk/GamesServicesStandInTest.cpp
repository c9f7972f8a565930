// The stand-in games services: sign-in state and what a signed-in player's account records.

#include <gtest/gtest.h>

#include <optional>

#include "SdkTestSupport.h"
#include "sdk/gamesservices/StandInGamesServices.h"

namespace {

// Covers the account's rules within one engine: what signing in allows, what is refused without
// it, and how refusals are answered. The fixture's SignIn helper asks and pumps in one step, while
// tests that care about timing call the client directly. Requests are answered through the pump in
// the order they were made, and a refused one still gets an answer.
class GamesServicesStandIn : public ::testing::Test {
 protected:
  sdk::gamesservices::StandInGamesServices& client() {
    return dynamic_cast<sdk::gamesservices::StandInGamesServices&>(w.services().gamesServices());
  }
  // Returns an empty optional if no answer came, so comparing with true or false also fails on a
  // missing answer.
  std::optional<bool> SignIn() {
    std::optional<bool> answer;
    client().SignIn([&](bool ok) { answer = ok; });
    w.Pump();
    return answer;
  }
  sdktest::SdkWorld w;
};

TEST_F(GamesServicesStandIn, SignInIsRecordedWhenItsAnswerArrivesAndSignOutAtOnce) {
  std::optional<bool> answer;
  client().SignIn([&](bool ok) { answer = ok; });
  EXPECT_FALSE(client().IsSignedIn());
  w.Pump();
  EXPECT_EQ(answer, true);
  EXPECT_TRUE(client().IsSignedIn());
  // No pump follows: signing out takes effect inside the call, unlike signing in, which waits for
  // its answer.
  client().SignOut();
  EXPECT_FALSE(client().IsSignedIn());
}

TEST_F(GamesServicesStandIn, ARefusedSignInAnswersFalse) {
  client().setSignInAccepted(false);
  EXPECT_EQ(SignIn(), false);
  EXPECT_FALSE(client().IsSignedIn());
}

TEST_F(GamesServicesStandIn, AccountRecordsOnlyWhileSignedIn) {
  std::vector<bool> answers;
  // One handler serves all the requests, so the vector holds their answers in order and its length
  // shows whether one is missing.
  auto done = [&](bool ok) { answers.push_back(ok); };
  client().UnlockAchievement("first_punch", done);
  client().SubmitScore("coins", 10, done);
  w.Pump();
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_TRUE(client().unlockedAchievements().empty());
  EXPECT_TRUE(client().scores("coins").empty());

  ASSERT_EQ(SignIn(), true);
  // Drops the two refusals, so that exactly the five requests below are counted.
  answers.clear();
  client().UnlockAchievement("first_punch", done);
  client().IncrementAchievement("hundred_cars", 3, done);
  client().IncrementAchievement("hundred_cars", 4, done);
  client().SubmitScore("coins", 4000, done);
  client().SubmitScore("coins", 2000, done);
  w.Pump();
  EXPECT_EQ(answers, std::vector<bool>(5, true));
  EXPECT_EQ(client().unlockedAchievements(), std::set<std::string>{"first_punch"});
  // Steps add up over calls, 3 + 4 = 7, whereas scores are kept one by one in the order submitted,
  // the lower 2000 included.
  EXPECT_EQ(client().achievementSteps("hundred_cars"), 7);
  EXPECT_EQ(client().scores("coins"), (std::vector<std::int64_t>{4000, 2000}));
}

TEST_F(GamesServicesStandIn, SavedGameReadsBackWhatWasWrittenAndFailsSignedOut) {
  // Empty outside means no answer yet; empty inside means the slot could not be opened, which
  // differs from a new slot's empty string.
  std::optional<std::optional<std::string>> read;
  auto reader = [&](std::optional<std::string> data) { read = std::move(data); };
  client().ReadSavedGame("GameName", reader);
  w.Pump();
  ASSERT_TRUE(read);
  EXPECT_FALSE(*read) << "signed out: the slot cannot be opened";

  ASSERT_EQ(SignIn(), true);
  client().ReadSavedGame("GameName", reader);
  w.Pump();
  EXPECT_EQ(*read, std::string()) << "a new slot opens empty";
  client().WriteSavedGame("GameName", R"({"isRated":true})", nullptr);
  // Asked without a pump after the write: the read still sees the new bytes because it is handled
  // after it.
  client().ReadSavedGame("GameName", reader);
  w.Pump();
  EXPECT_EQ(*read, std::string(R"({"isRated":true})"));
}

TEST_F(GamesServicesStandIn, ClientScreensOpenOnlyForASignedInPlayer) {
  // Refused while signed out and not recorded, so the final list holds only the two later calls.
  client().ShowAchievements();
  EXPECT_TRUE(client().screensShown().empty());
  ASSERT_EQ(SignIn(), true);
  client().ShowAchievements();
  client().ShowLeaderboards();
  EXPECT_EQ(client().screensShown(), (std::vector<std::string>{"achievements", "leaderboards"}));
}

}  // namespace
