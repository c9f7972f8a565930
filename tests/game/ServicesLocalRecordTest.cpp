// The local services record "/GameData.dat": created on the first start, kept across starts, a
// damaged file replaced by a default record; the merge with the cloud slot; sign-in and sign-out.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include <spdlog/details/os.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "ServicesFixture.h"
#include "sdk/Services.h"
#include "sdk/gamesservices/StandInGamesServices.h"
#include "sdk/native/StandInNative.h"
#include "services/GameDataFile.h"
#include "services/GameDataHandler.h"
#include "services/GooglePlayGamesHandler.h"
#include "services/MainThread.h"
#include "services/PluginManager.h"
#include "services/RecordJson.h"
#include "support/LogCapture.h"
#include "support/ReadText.h"

using servicestest::json;

namespace {

// Checks the services record in its three places: in memory, in the local file and in the cloud
// slot. SetUp runs the services scene offline as far as "Splash", then removes the file and marks
// the internet as available, so a test begins without a local record but can sign in. Tests change
// the record through GameDataHandler or GooglePlayGamesHandler and read the file back through
// OnDisk. Client answers arrive later, so Settle has to run between a request and the checks on
// its result.
class ServicesLocalRecord : public ::testing::Test {
 protected:
  // The shipped services scene, started offline; the services object stays after the hand-over.
  void SetUp() override {
    run = std::make_unique<servicestest::ServicesRun>(assets, dataDir.path(), "off");
    // UntilScene must succeed first, because the three Instance pointers checked next are
    // dereferenced unchecked by the helpers below.
    ASSERT_TRUE(run->UntilScene("Splash"));
    ASSERT_TRUE(GameDataHandler::Instance && GooglePlayGamesHandler::Instance && PluginManager::Instance);
    // Start-up may already have written a record; removing it gives each test the state of a first
    // start.
    std::filesystem::remove(File());
    PluginManager::Instance->isInternetAvailable = true;
  }
  std::filesystem::path File() { return run->engine().options().dataDir / "GameData.dat"; }
  GameDataHandler& data() { return *GameDataHandler::Instance; }
  GooglePlayGamesHandler& games() { return *GooglePlayGamesHandler::Instance; }
  sdk::gamesservices::StandInGamesServices& client() {
    return dynamic_cast<sdk::gamesservices::StandInGamesServices&>(sdk::Services::Of(run->engine())->gamesServices());
  }
  // Empty when the bytes do not decode, so ASSERT_TRUE(OnDisk()) means that a well-formed record
  // is on disk.
  std::optional<GameData> OnDisk() { return GameDataFile::Decode(skytest::ReadText(File())); }
  // Lets the client answer and the dispatcher run it.
  void Settle() { run->Frames(3); }
  servicestest::ServicesAssets assets;
  skytest::TempDir dataDir;
  // Declared last and therefore destroyed first, while the assets and the data folder it was given
  // still exist.
  std::unique_ptr<servicestest::ServicesRun> run;
};

TEST_F(ServicesLocalRecord, TheFirstStartCreatesTheFileWithBothFlagsFalse) {
  ASSERT_FALSE(std::filesystem::exists(File()));
  data().NoInternetLoadGameData();
  const auto disk = OnDisk();
  ASSERT_TRUE(disk);
  EXPECT_FALSE(disk->isRated);
  EXPECT_FALSE(disk->isPromoCodeApplied);
  data().GameData->isRated = true;
  data().OnApplicationPause(true);
  // Dropping the copy in memory forces the next load to take isRated from the file.
  data().GameData.reset();
  data().NoInternetLoadGameData();
  EXPECT_TRUE(data().GameData->isRated) << "saved when the game went to the background, read at the next start";
}

TEST_F(ServicesLocalRecord, ADamagedFileBecomesADefaultRecordWithALogLine) {
  // The samples are 0, 3, 8, 6 and 4096 bytes long, so the traced size identifies the failing one.
  // The cut sample comes from a record with both flags true, so a false isRated also shows that no
  // part of it was used.
  for (const std::string& bytes : {std::string(), std::string("SHG"), std::string("garbage!"),
                                   GameDataFile::Encode({true, true}).substr(0, 6), std::string(4096, 'x')}) {
    SCOPED_TRACE(bytes.size());
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the load reads them.
    std::ofstream(File(), std::ios::binary) << bytes;
    skytest::LogCapture log;
    data().NoInternetLoadGameData();
    EXPECT_FALSE(data().GameData->isRated);
    EXPECT_EQ(log.Lines("warning").size(), 1u) << log.All();
    ASSERT_TRUE(OnDisk()) << "a sound file replaces the damaged one";
  }
}

// A folder that refuses the new file (here a directory where the temporary goes, which stops root
// too): the old file stays whole, the record stays in memory, the player hears of it once, and the
// next save that can write does.
TEST_F(ServicesLocalRecord, ARecordThatCannotBeWrittenKeepsTheOldFileAndTellsThePlayerOnce) {
  data().NoInternetLoadGameData();
  const std::string before = skytest::ReadText(File());
  ASSERT_TRUE(OnDisk());
  data().GameData->isRated = true;
  std::filesystem::create_directory(File().string() + ".tmp");
  auto& native = dynamic_cast<sdk::native::StandInNative&>(sdk::Services::Of(run->engine())->native());
  const std::size_t toastsBefore = native.toasts().size();
  {
    // Both calls below try to save and both fail, yet one warning and one toast are expected in
    // total: the report is made once, not per attempt.
    skytest::LogCapture log;
    data().CheckInItSave();
    data().OnApplicationPause(true);
    run->Frames(2);
    EXPECT_EQ(log.Lines("warning").size(), 1u) << log.All();
  }
  EXPECT_EQ(skytest::ReadText(File()), before) << "the old file is untouched";
  ASSERT_EQ(native.toasts().size(), toastsBefore + 1);
  EXPECT_EQ(native.toasts().back(), "Storage unavailable: progress will not be saved");
  EXPECT_TRUE(data().GameData->isRated) << "kept in memory";
  // With the obstacle gone, the same call writes the flag that had been held only in memory.
  std::filesystem::remove(File().string() + ".tmp");
  data().CheckInItSave();
  ASSERT_TRUE(OnDisk());
  EXPECT_TRUE(OnDisk()->isRated);
}

TEST_F(ServicesLocalRecord, TheCloudMergeKeepsTheDeviceRecord) {
  // The braces give isPromoCodeApplied first and isRated second, so {false, true} is a record that
  // is rated only.
  const std::string rated = RecordJson::Write(GameData{false, true}).dump();
  const std::string promo = RecordJson::Write(GameData{true, false}).dump();
  struct Case {
    std::string cloud;
    std::optional<GameData> local;
    GameData expected;
    bool cloudWritten;
  };
  // A local record wins as a whole: cloud {false, true} against local {true, false} gives {true,
  // false}, not both flags true, and the slot is overwritten. The cloud record is used only when
  // there is no local one, and then the slot stays as it was. An empty or unreadable slot counts
  // as no cloud record, so the local or default record is written to it.
  const std::vector<Case> cases = {{"", std::nullopt, {false, false}, true},
                                   {"", GameData{true, false}, {true, false}, true},
                                   {rated, std::nullopt, {false, true}, false},
                                   {rated, GameData{true, false}, {true, false}, true},
                                   {"not a record", std::nullopt, {false, false}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cloud + (c.local ? " / local" : " / none"));
    std::filesystem::remove(File());
    if (c.local) data().SetLocalData(File(), *c.local);
    // Sign-in, slot write and Initialize are settled one after the other, so Initialize meets a
    // signed-in client and a slot already holding this row's text.
    client().SignIn([](bool) {});
    Settle();
    client().WriteSavedGame(GooglePlayGamesHandler::kSavedGame, c.cloud, [](bool) {});
    Settle();
    games().Initialize(SignInType::CLOUD_DATA);
    Settle();
    ASSERT_TRUE(games().isInitialized);
    EXPECT_EQ(data().GameData->isPromoCodeApplied, c.expected.isPromoCodeApplied);
    EXPECT_EQ(data().GameData->isRated, c.expected.isRated);
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->isRated, c.expected.isRated) << "the local file is saved";
    // The key is spelled out here while the write above uses kSavedGame, so changing that
    // constant's value fails this test.
    const std::string slot = client().savedGames().at("GameName");
    EXPECT_EQ(slot, c.cloudWritten ? RecordJson::Write(c.expected).dump() : c.cloud);
    // Cleared so that the next row's ASSERT proves its own initialisation and not this one's.
    games().isInitialized = false;
  }
}

TEST_F(ServicesLocalRecord, AnUnreadableSlotFallsBackToTheLocalRecord) {
  client().setSignInAccepted(true);
  data().SetLocalData(File(), GameData{false, true});
  // Passes the handler a failed read directly. This differs from the empty slot in the merge
  // table, where the read succeeds with an empty text.
  games().OnSavedGameRead(std::nullopt);
  EXPECT_TRUE(games().isInitialized);
  EXPECT_TRUE(data().GameData->isRated);
}

TEST_F(ServicesLocalRecord, SignInAndSignOutAreReportedToTheHub) {
  skytest::LogCapture log;
  PluginManager::Instance->GoogleSignIn();
  Settle();
  EXPECT_TRUE(games().isSignIn);
  EXPECT_NE(log.All().find("sign-in reported true"), std::string::npos) << log.All();
  // The same call toggles: signed in, it signs out, and the result is visible without a Settle.
  // The third call finds the player signed out and asks again, this time to be refused.
  PluginManager::Instance->GoogleSignIn();
  EXPECT_FALSE(games().isSignIn);
  EXPECT_FALSE(client().IsSignedIn());
  EXPECT_NE(log.All().find("sign-out reported false"), std::string::npos);
  client().setSignInAccepted(false);
  PluginManager::Instance->GoogleSignIn();
  Settle();
  EXPECT_FALSE(games().isSignIn);
  EXPECT_NE(log.All().find("sign-in reported false"), std::string::npos);
}

TEST_F(ServicesLocalRecord, OfflineSignInToastsUnlessSilent) {
  PluginManager::Instance->isInternetAvailable = false;
  // The toast is the native library's ("showMessage").
  PluginManager::Instance->GoogleSignInOnStart();
  EXPECT_TRUE(run->native().CallsOf("showMessage").empty());
  PluginManager::Instance->ShowLeaderboard();
  // Fatal because the next line indexes element 0.
  ASSERT_EQ(run->native().CallsOf("showMessage").size(), 1u);
  EXPECT_EQ(run->native().CallsOf("showMessage")[0].args, std::vector<std::string>{"Internet Not Available"});
  Settle();
  EXPECT_FALSE(client().IsSignedIn());
}

// Every log line with the system thread that wrote it: the client's work logs on its thread, the
// hub's report runs in the handler.
TEST_F(ServicesLocalRecord, TheSignInIsWorkedOffTheMainThreadAndReportedOnIt) {
  std::ostringstream out;
  const auto previous = spdlog::default_logger();
  auto logger = std::make_shared<spdlog::logger>("threads", std::make_shared<spdlog::sinks::ostream_sink_mt>(out));
  // %t prints the writing thread's id and %v the message, so each line reads like "4711|games
  // services: sign-in reported true".
  logger->set_pattern("%t|%v");
  spdlog::set_default_logger(logger);
  PluginManager::Instance->GoogleSignIn();
  // Read before Settle, since afterwards the flag no longer tells whether the answer came inside
  // the call.
  const bool answeredInsideTheCall = games().isSignIn;
  Settle();
  // Restored ahead of the assertions: a failing ASSERT returns early and would leave the default
  // logger writing to a destroyed stream.
  spdlog::set_default_logger(previous);

  EXPECT_FALSE(answeredInsideTheCall);
  EXPECT_TRUE(games().isSignIn);
  // spdlog's own function gives the same kind of id as %t, which std::this_thread::get_id need not
  // match as text.
  const std::string main = std::to_string(spdlog::details::os::thread_id());
  std::map<std::string, std::string> threadOf;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    if (const auto bar = line.find('|'); bar != std::string::npos) threadOf[line.substr(bar + 1)] = line.substr(0, bar);
  // Without this check, operator[] would insert an empty id for an absent line, and the comparison
  // with main below would pass for nothing.
  ASSERT_TRUE(threadOf.contains("sdk: games services sign-in accepted")) << out.str();
  ASSERT_TRUE(threadOf.contains("games services: sign-in reported true")) << out.str();
  EXPECT_NE(threadOf["sdk: games services sign-in accepted"], main);
  EXPECT_EQ(threadOf["games services: sign-in reported true"], main);
}

}  // namespace
