// The stand-in games services keep the account in files: read back by a new engine on the same
// data folder, each part on its own, a damaged file costing only its part; the work and the file
// writes happen on the device's thread, the answers on the main thread.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "SdkTestSupport.h"
#include "sdk/gamesservices/StandInGamesServices.h"
#include "support/LogCapture.h"
#include "support/ReadText.h"

namespace {

using sdk::gamesservices::StandInGamesServices;

class GamesServicesFiles : public ::testing::Test {
 protected:
  GamesServicesFiles() { Restart(); }
  // The engine goes (its device finishing what it was asked) and a new one starts on the folder.
  void Restart() {
    // The old engine has to go before the new one is built. Assigning over it would construct the
    // new engine first, with two devices on the same folder and the old one's writes possibly
    // unfinished.
    world.reset();
    world = std::make_unique<sdktest::SdkWorld>(data.path());
    world->Pump();  // what the device read back
  }
  StandInGamesServices& client() { return dynamic_cast<StandInGamesServices&>(world->services().gamesServices()); }
  std::filesystem::path Folder() { return data.path() / StandInGamesServices::kFolder; }
  // ASSERT_TRUE needs a void function and leaves only this helper when it fails; the calling test
  // carries on.
  void SignIn() {
    client().SignIn(nullptr);
    world->Pump();
    ASSERT_TRUE(client().IsSignedIn());
  }
  // A signed-in player with something in every part of the account.
  void FillAccount() {
    SignIn();
    client().UnlockAchievement("first_punch", nullptr);
    client().IncrementAchievement("hundred_cars", 7, nullptr);
    client().SubmitScore("coins", 4000, nullptr);
    client().SubmitScore("coins", 2000, nullptr);
    // The slot's 20 bytes are 16 of JSON, then a zero byte, 0xff, a newline and the literal's own
    // terminator. Anything that stops at the first zero byte would lose the last four.
    client().WriteSavedGame("GameName", kSlotBytes, nullptr);
    world->Pump();
  }

  // Bytes no JSON text carries as they are.
  const std::string kSlotBytes = std::string("{\"isRated\":true}\0\xff\n", 20);
  // Declared before the world so that it is destroyed after it: the engine and its device are gone
  // before their folder is.
  skytest::TempDir data;
  std::unique_ptr<sdktest::SdkWorld> world;
};

TEST_F(GamesServicesFiles, TheAccountSurvivesARestart) {
  FillAccount();
  Restart();
  EXPECT_TRUE(client().IsSignedIn());
  EXPECT_EQ(client().playerId(), "desktop-player");
  EXPECT_EQ(client().unlockedAchievements(), std::set<std::string>{"first_punch"});
  EXPECT_EQ(client().achievementSteps("hundred_cars"), 7);
  EXPECT_EQ(client().scores("coins"), (std::vector<std::int64_t>{4000, 2000}));
  EXPECT_EQ(client().savedGames(), (std::map<std::string, std::string>{{"GameName", kSlotBytes}}));

  // The outer optional tells whether the handler ran, the inner one whether the slot could be
  // read.
  std::optional<std::optional<std::string>> read;
  client().ReadSavedGame("GameName", [&](std::optional<std::string> bytes) { read = std::move(bytes); });
  world->Pump();
  ASSERT_TRUE(read && *read);
  EXPECT_EQ(**read, kSlotBytes);

  client().SignOut();
  // Refused because the player is signed out, so the count read back after the restart is still 7
  // and not 8.
  client().IncrementAchievement("hundred_cars", 1, nullptr);
  Restart();
  EXPECT_FALSE(client().IsSignedIn()) << "the sign-out is kept too";
  EXPECT_EQ(client().achievementSteps("hundred_cars"), 7) << "nothing counted while signed out";
  EXPECT_EQ(client().unlockedAchievements(), std::set<std::string>{"first_punch"});

  for (const auto& entry : std::filesystem::directory_iterator(Folder()))
    EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file left behind: " << entry.path();
}

TEST_F(GamesServicesFiles, TheWorkIsDoneOnTheDeviceAndAnsweredOnTheMainThreadLater) {
  SignIn();
  const std::thread::id main = std::this_thread::get_id();
  // Set only once the call has returned. The handler copies it, so a true copy proves that the
  // handler ran later and not inside the call.
  bool returned = false;
  std::optional<std::thread::id> answeredOn;
  bool answeredAfterReturn = false;
  client().UnlockAchievement("first_punch", [&](bool done) {
    EXPECT_TRUE(done);
    answeredOn = std::this_thread::get_id();
    answeredAfterReturn = returned;
  });
  returned = true;
  EXPECT_FALSE(answeredOn) << "answered inside the call";

  // Between Settle and Pump the two sides differ: the file already holds the achievement while the
  // client's account is still empty.
  world->Settle();
  EXPECT_NE(skytest::ReadText(Folder() / "achievements.json").find("first_punch"), std::string::npos)
      << "the device writes the file before the main thread hears of it";
  EXPECT_TRUE(client().unlockedAchievements().empty()) << "the main thread's account changes with the answer";

  world->Pump();
  ASSERT_TRUE(answeredOn);
  EXPECT_TRUE(answeredAfterReturn);
  EXPECT_EQ(*answeredOn, main);
  EXPECT_NE(client().workThread(), main);
  EXPECT_EQ(client().workThread(), world->services().device().workerId());
  EXPECT_EQ(client().unlockedAchievements(), std::set<std::string>{"first_punch"});
}

TEST_F(GamesServicesFiles, ADamagedFileEmptiesOnlyItsPartWithOneLogLine) {
  using Empty = std::function<bool(StandInGamesServices&)>;
  // Pairs a file with a check that its part of the account reads as empty.
  struct Case {
    const char* file;
    Empty empty;
  };
  const std::vector<Case> parts = {
      {"signin.json", [](StandInGamesServices& c) { return !c.IsSignedIn() && c.playerId().empty(); }},
      {"achievements.json",
       [](StandInGamesServices& c) { return c.unlockedAchievements().empty() && c.achievementSteps("hundred_cars") == 0; }},
      {"leaderboards.json", [](StandInGamesServices& c) { return c.scores("coins").empty(); }},
      {"savedgames.json", [](StandInGamesServices& c) { return c.savedGames().empty(); }},
  };
  // Each way a file goes bad: cut short, empty, not JSON, JSON of the wrong shape.
  const std::vector<std::function<std::string(const std::string&)>> damages = {
      [](const std::string& good) { return good.substr(0, good.size() / 2); },
      [](const std::string&) { return std::string(); },
      [](const std::string&) { return std::string("\x01\x02garbage"); },
      [](const std::string&) { return std::string(R"({"signedIn":"yes","unlocked":{},"scores":[1],"slots":{"GameName":"zz"}})"); },
  };
  // Four parts times four kinds of damage give 16 rounds, each starting from a deleted folder and
  // a freshly filled account.
  for (const Case& part : parts) {
    for (std::size_t d = 0; d < damages.size(); ++d) {
      SCOPED_TRACE(std::string(part.file) + " damage " + std::to_string(d));
      std::filesystem::remove_all(Folder());
      Restart();
      FillAccount();
      // Destroying the engine completes its writes, so nothing can overwrite the damage
      // afterwards.
      world.reset();
      const auto path = Folder() / part.file;
      // The good text has to be read before the stream below opens, because opening truncates the
      // file. That stream is a temporary, so it is closed and the bytes are written out before the
      // restart.
      const std::string bad = damages[d](skytest::ReadText(path));
      std::ofstream(path, std::ios::binary | std::ios::trunc) << bad;

      // Capturing starts only now, so the single expected warning comes from reading the damaged
      // file and not from the setup.
      skytest::LogCapture log;
      Restart();
      ASSERT_EQ(log.Lines("warning").size(), 1u) << log.All();
      EXPECT_NE(log.All().find(part.file), std::string::npos) << log.All();
      // The address comparison is true only for the damaged part. It must be empty and the other
      // three must still hold their data, so both losing too much and keeping bad data fail.
      for (const Case& other : parts)
        EXPECT_EQ(other.empty(client()), &other == &part) << other.file;
    }
  }
}

TEST_F(GamesServicesFiles, AnEngineThatNeverAsksReadsAndWritesNothing) {
  EXPECT_FALSE(std::filesystem::exists(Folder()));
  // A default-constructed thread id stands for no thread, so this holds only while the device's
  // worker has not been started, even though the fixture has already pumped once.
  EXPECT_EQ(world->services().device().workerId(), std::thread::id()) << "no account to read back: no thread";
  client().ShowAchievements();
  EXPECT_FALSE(std::filesystem::exists(Folder()));
}

}  // namespace
