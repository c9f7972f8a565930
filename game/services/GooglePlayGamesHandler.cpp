/*
 * Drives the games-services client from sign-in to the start of the game. SignIn stores the
 * purpose and asks the client; the answer hops to the main thread and enters OnAuthenticated,
 * which tells the hub and then does what the purpose names. For CLOUD_DATA that means reading the
 * saved game, settling one record between cloud and device through GameDataHandler, and asking the
 * menu scene to load the game. The purpose sits in a single field, so the latest request decides
 * what follows an answer.
 */
#include "services/GooglePlayGamesHandler.h"

#include <spdlog/spdlog.h>

#include "sdk/Services.h"
#include "services/DeviceServices.h"
#include "services/GameConstants_Kestrel.h"
#include "services/GameDataHandler.h"
#include "services/MainThread.h"
#include "services/MenuAdHandler_Kestrel.h"
#include "services/PluginManager.h"
#include "services/RecordJson.h"

eng::Ref<GooglePlayGamesHandler> GooglePlayGamesHandler::Instance;

namespace {
sdk::gamesservices::GamesServices* Client(const eng::Engine& engine) {
  sdk::Services* s = DeviceServices::Of(engine);
  return s ? &s->gamesServices() : nullptr;
}

// Runs `work` on the main thread, on this handler if it is still there.
template <class Work>
void OnMain(eng::Ref<GooglePlayGamesHandler> self, Work work) {
  // The handler is tested inside the posted call, not before posting, because it may go away while
  // the call waits. `mutable` lets `work` be called as a non-const object.
  MainThread::Call([self, work = std::move(work)]() mutable {
    if (self) work(*self);
  });
}
}  // namespace

void GooglePlayGamesHandler::Awake() { Instance = eng::Ref<GooglePlayGamesHandler>(this); }

bool GooglePlayGamesHandler::Online() const {
  // Without a hub the handler counts as offline.
  const PluginManager* hub = PluginManager::Instance.get();
  return hub && hub->isInternetAvailable;
}

void GooglePlayGamesHandler::Initialize(SignInType purpose) { SignIn(purpose); }

void GooglePlayGamesHandler::SignIn(SignInType purpose) {
  if (!Online()) {
    // Offline, no answer follows and signInType keeps its old value. A request with purpose NONE
    // ends silently; the others show a toast.
    if (purpose != SignInType::NONE)
      if (PluginManager* hub = PluginManager::Instance.get()) hub->ShowToast("Internet Not Available");
    return;
  }
  // Stored before the client is asked, so OnAuthenticated finds the purpose however soon the
  // answer comes.
  signInType = purpose;
  sdk::gamesservices::GamesServices* client = Client(engine());
  if (!client) return;
  client->SignIn([self = eng::Ref<GooglePlayGamesHandler>(this)](bool s) {
    OnMain(self, [s](GooglePlayGamesHandler& h) { h.OnAuthenticated(s); });
  });
}

void GooglePlayGamesHandler::OnAuthenticated(bool signedIn) {
  isSignIn = signedIn;
  // The hub hears of success and failure alike; the purpose is followed only after success.
  if (PluginManager* hub = PluginManager::Instance.get()) hub->OnSignIn(signedIn);
  sdk::gamesservices::GamesServices* client = Client(engine());
  if (!signedIn || !client) return;
  switch (signInType) {
    case SignInType::LEADERBOARD: return client->ShowLeaderboards();
    case SignInType::ACHEIVMENTS: return client->ShowAchievements();
    case SignInType::CLOUD_DATA:
      return client->ReadSavedGame(kSavedGame, [self = eng::Ref<GooglePlayGamesHandler>(this)](auto data) {
        // The text is moved into the posted call, so it lasts until the main thread reads it.
        OnMain(self, [data = std::move(data)](GooglePlayGamesHandler& h) { h.OnSavedGameRead(data); });
      });
    case SignInType::NONE: return;
  }
}

void GooglePlayGamesHandler::SignOut() {
  if (sdk::gamesservices::GamesServices* client = Client(engine())) client->SignOut();
  // Cleared, and reported to the hub, even when there is no client to sign out from.
  isSignIn = false;
  if (PluginManager* hub = PluginManager::Instance.get()) hub->OnSignOut(false);
}

// The device wins: the cloud's record is taken only when there is no local one.
void GooglePlayGamesHandler::OnSavedGameRead(const std::optional<std::string>& cloud) {
  GameDataHandler* data = GameDataHandler::Instance.get();
  if (!cloud || !data) {
    // An unreadable cloud still counts as initialised: the game goes on with the local record, and
    // the cloud is not written.
    isInitialized = true;
    if (data) data->NoInternetLoadGameData();
    return ContinueToGame();
  }
  const auto path = GameConstants_Kestrel::LocalGameDataPath(engine());
  // Read before SetLocalData below, which would otherwise leave a local record in place and hide
  // that there was none.
  const std::string local = data->getLocalGameData(path);
  const std::optional<GameData> fromCloud = RecordJson::Parse<GameData>(*cloud);
  // Empty text is passed over without a log line. In both cases `fromCloud` is empty, so the write
  // below replaces the cloud's text.
  if (!fromCloud && !cloud->empty()) spdlog::warn("saved game \"{}\" is not a record; replaced", kSavedGame);
  const bool takeCloud = local.empty() && fromCloud;
  // With no local record and a readable cloud one, the cloud's is taken. With a local record it is
  // kept whatever the cloud holds, and with neither a default is made. The local text was written
  // by RecordJson itself, which the dereference below counts on.
  data->GameData = takeCloud ? fromCloud : local.empty() ? GameDataHandler::InitGameData() : RecordJson::Parse<GameData>(local);
  data->SetLocalData(path, *data->GameData);
  // Skipped when the cloud's record was taken, since the cloud already holds it.
  if (!takeCloud) WriteCloud(RecordJson::Write(*data->GameData).dump());
  isInitialized = true;
  ContinueToGame();
}

void GooglePlayGamesHandler::WriteCloud(const std::string& json) {
  if (sdk::gamesservices::GamesServices* client = Client(engine())) client->WriteSavedGame(kSavedGame, json, [](bool) {});
}

void GooglePlayGamesHandler::ContinueToGame() {
  // Without the menu scene's handler there is nothing to move on, and the call does nothing.
  if (MenuAdHandler_Kestrel* scene = MenuAdHandler_Kestrel::Instance.get()) scene->LoadGameScene();
}

void GooglePlayGamesHandler::UnlockAchievment(const std::string& id) {
  sdk::gamesservices::GamesServices* client = Client(engine());
  // Dropped, not queued, when there is no client or no connection; the result is ignored. The two
  // methods below follow the same rule.
  if (client && Online()) client->UnlockAchievement(id, [](bool) {});
}

void GooglePlayGamesHandler::IncrementAchievement(const std::string& id, int steps) {
  sdk::gamesservices::GamesServices* client = Client(engine());
  if (client && Online()) client->IncrementAchievement(id, steps, [](bool) {});
}

void GooglePlayGamesHandler::PushScoreToLeaderboard(const std::string& id, std::int64_t score) {
  sdk::gamesservices::GamesServices* client = Client(engine());
  if (client && Online()) client->SubmitScore(id, score, [](bool) {});
}

void GooglePlayGamesHandler::Describe(eng::ClassBuilder<GooglePlayGamesHandler>& c) {
  using T = GooglePlayGamesHandler;
  c.Field("signInType", &T::signInType).Field("isSignIn", &T::isSignIn).Field("isInitialized", &T::isInitialized);
}
