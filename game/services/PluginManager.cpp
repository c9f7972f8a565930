/*
 * Runs the start-up as a chain of calls and callbacks: the connectivity answer leads to the server
 * documents, the version check and the start-up ad, and LoadNextScene ends the chain. Offline,
 * OfflinePath cuts it short. The network time is fetched by a coroutine beside the chain, and no
 * step here waits for it. The steps share isInternetAvailable, which must be set before HitServer
 * and LoadNextScene read it, and the documents held by ServerDataHandler. The remaining methods
 * look up a games-services or store handler at call time and forward to it.
 */
#include "services/PluginManager.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/store/PrefStore.h"
#include "sdk/Services.h"
#include "services/BridgeManager_Kestrel.h"
#include "services/DefaultServerDocuments.h"
#include "services/DeploymentSettings.h"
#include "services/DeviceServices.h"
#include "services/FacebookHandler_Kestrel.h"
#include "services/GameConstants_Kestrel.h"
#include "services/GameDataHandler.h"
#include "services/GooglePlayGamesHandler.h"
#include "services/InternetHandler.h"
#include "services/KestrelAdHandler_Kestrel.h"
#include "services/KestrelLibHandler_Kestrel.h"
#include "services/MainThread.h"
#include "services/NetworkTime.h"
#include "services/RecordCodec.h"
#include "services/ServerDataHandler.h"
#include "services/StartUpLimits.h"
#include "services/TrackInstallsHandler.h"

eng::Ref<PluginManager> PluginManager::Instance;
int PluginManager::RotationInterstitialAdsPreference = -1;
int PluginManager::RotationRewardedAdsPreference = -1;

void PluginManager::Awake() {
  Instance = eng::Ref<PluginManager>(this);
  scenes().DontDestroyOnLoad(gameObject());
  // Reading the settings in Awake puts the URLs and NextScene in place before Start begins the
  // connectivity check.
  const DeploymentSettings settings = DeploymentSettings::Load(engine());
  CommonDataURL = GameConstants_Kestrel::CommonDataUrl(settings.publisher);
  BaseDataURL = GameConstants_Kestrel::BaseDataUrl(settings.publisher);
  isPotraitGame = settings.isPotraitGame;
  NextScene = settings.NextSceneFor(engine().options().screenSet);
}

// Only the services object's hub, which carries the connectivity check, runs the start-up; a hub
// placed on its own (a screen's test) only serves the placements.
void PluginManager::Start() {
  InternetHandler* net = gameObject().GetComponent<InternetHandler>();
  if (!net) return;
  // The callback holds a Ref and tests it instead of capturing this, since the answer can arrive
  // after the hub is gone.
  net->CheckInternetConnection([hub = eng::Ref<PluginManager>(this)](bool connected) {
    if (hub) hub->OnInternetChecked(connected);
  });
}

void PluginManager::Update() { lastShown += time().deltaTime(); }

void PluginManager::OnInternetChecked(bool connected) {
  isInternetAvailable = connected;
  // Called on both paths because it also sets currentDateTime from the local clock; offline, the
  // coroutine stops right after that.
  HitServer();
  if (connected)
    RequestingServerData();
  else
    OfflinePath();
}

// Goes round LoadNextScene, so the ad networks, Facebook and install counting that OnDataLoaded
// starts are not started on this path.
void PluginManager::OfflinePath() {
  if (GameDataHandler* data = GameDataHandler::Instance.get()) data->NoInternetLoadGameData();
  spdlog::info("start-up offline: {}", NextScene);
  scenes().LoadScene(NextScene);
}

void PluginManager::HitServer() { StartCoroutine(FetchNetworkTime(), "HitServer"); }

eng::Routine PluginManager::FetchNetworkTime() {
  // The local time goes in first, so currentDateTime is usable while the request runs and whenever
  // the coroutine ends early.
  currentDateTime = DateTime::LocalNow();
  eng::Http* http = eng::Http::Of(engine());
  if (!isInternetAvailable || !http) co_return;
  const auto request = http->Get(GameConstants_Kestrel::DATE_TIME_URL(DeploymentSettings::Load(engine()).publisher),
                                  StartUpLimits::Request());
  while (!request->isDone()) co_await eng::NextFrame();
  // A failed request and a reply that Parse rejects both leave t empty and so keep the local time.
  // A reply of "07-03-2020", for example, has 10 characters where Parse needs 19.
  const auto t = request->response().ok() ? NetworkTime::Parse(request->response().body) : std::nullopt;
  if (t)
    currentDateTime = *t;
  else
    InternetHandler::ReportTrouble(fmt::format("network time unavailable ({}); using local time",
                                               request->response().ok() ? "malformed reply" : request->response().error));
}

void PluginManager::RequestingServerData() {
  // With no ServerDataHandler there is nothing to load, so the next step is called at once to keep
  // the start-up moving; the later steps test for the missing documents themselves.
  if (ServerDataHandler* data = ServerDataHandler::Instance.get())
    StartCoroutine(data->LoadServerData(), "LoadServerData");
  else
    OnServerDataLoaded();
}

void PluginManager::OnServerDataLoaded() {
  // Starts the timer as if AdToAdDelay seconds had already passed: with a delay of 30, lastShown
  // jumps to 30 and Update goes on counting from there.
  if (ServerDataHandler* data = ServerDataHandler::Instance.get(); data && data->BaseData)
    lastShown = data->BaseData->AdsDelay.AdToAdDelay;
  CheckGameUpdatedVersion();
}

// A missing piece skips the check instead of stopping start-up: the game must still start.
void PluginManager::CheckGameUpdatedVersion() {
  ServerDataHandler* data = ServerDataHandler::Instance.get();
  KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get();
  if (!data || !data->BaseData || !bridge) return ContinueToGame();
  const std::string token = bridge->GetArchitecture();
  const Version& v = data->BaseData->version;
  // A token other than "ARM" or "X86" leaves current empty, which skips the check below. Because
  // one branch is nullopt, the expression yields a temporary copy, and the const reference keeps
  // it alive until the method ends.
  const std::optional<std::string>& current = token == "ARM" ? v.armv7 : token == "X86" ? v.x86 : std::nullopt;
  const std::string installed = DeploymentSettings::Load(engine()).installedVersion;
  spdlog::info("version check: {} installed, {} current ({})", installed, current.value_or("none"), token);
  // Compares the text for equality, not for order: with "1.2" current, an installed "1.3" or
  // "1.2.0" brings up the dialog too.
  if (!current || *current == installed) return ContinueToGame();
  ShowUpdateVersionDailog();
}

// The start-up rests while the dialog is open; OnUpdateVersionCancel resumes it through
// ContinueToGame. The bridge is tested again because this method is also registered by name in
// Describe and can be reached without the version check.
void PluginManager::ShowUpdateVersionDailog() {
  if (KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get())
    bridge->ShowAlertDialog(kUpdateMessage, "Update", "Cancel", NativeDialogType::UPDATEPOPUP);
}

void PluginManager::OnUpdateVersionCancel() { ContinueToGame(); }

// The start-up ad: the house ad's daily download, or the ADMOB interstitial loading; each ends in
// LoadNextScene through its callback. Any other entry, or no documents, goes straight on.
void PluginManager::ContinueToGame() {
  ServerDataHandler* data = ServerDataHandler::Instance.get();
  const bool listed = data && data->BaseData && !data->BaseData->MenuAds.empty();
  // Just the front entry counts here: for a list of ADMOB then KESTREL, the house ad is not
  // prepared. An empty or missing list becomes NONE and falls through to LoadNextScene.
  const ADS first = listed ? data->BaseData->MenuAds.front() : ADS::NONE;
  KestrelAdHandler_Kestrel* houseAd = KestrelAdHandler_Kestrel::Instance.get();
  // A KESTREL entry without its handler passes both tests and reaches LoadNextScene, so the
  // start-up does not wait for a callback that cannot come.
  if (first == ADS::KESTREL && houseAd) return houseAd->Initialize();
  if (first == ADS::ADMOB) return StartUpAdmob();
  LoadNextScene();
}

// Despite the name, this loads "BaseScene" and not the scene held in NextScene. The services are
// started before the scene change is requested.
void PluginManager::LoadNextScene() {
  if (isInternetAvailable) OnDataLoaded();
  scenes().LoadScene("BaseScene");
}

void PluginManager::OnDataLoaded() {
  InitializeAdNetworks();
  // The handler is looked up inside the queued call, not before it, so one that has gone by then
  // is skipped.
  MainThread::Call([] {
    if (FacebookHandler_Kestrel* facebook = FacebookHandler_Kestrel::Instance.get()) facebook->Initialize();
  });
  if (TrackInstallsHandler* installs = TrackInstallsHandler::Instance.get()) installs->StartCounting();
}

// currentDateTime stays fixed and the sum is worked out on each call: a base of 18:05:09 and 51
// seconds give 18:06:00. Unscaled time keeps a changed time scale from slowing the clock.
DateTime PluginManager::CurrentDateTime() const { return currentDateTime.PlusSeconds(time().unscaledTime()); }

void PluginManager::CreateDefaultServerJSON() {
  spdlog::info("CommonData: {}", RecordJson::Write(DefaultServerDocuments::Common()).dump());
  spdlog::info("BaseData: {}", RecordJson::Write(DefaultServerDocuments::Base()).dump());
}

void PluginManager::RateUS() { OpenStoreDetails(DeploymentSettings::Load(engine()).packageName); }

void PluginManager::OpenStoreDetails(const std::string& package) {
  // The package name is appended as it stands, so storeDetailsLink has to end exactly where the
  // name begins.
  DeviceServices::OpenStoreLink(engine(), DeploymentSettings::Load(engine()).storeDetailsLink + package);
}


void PluginManager::ShowAcheivments() {
  // With a handler, the purpose ACHEIVMENTS travels with the sign-in and nothing is opened from
  // here; the device's own call is the fallback for a services object without one. ShowLeaderboard
  // makes the same choice.
  if (GooglePlayGamesHandler* games = GooglePlayGamesHandler::Instance.get())
    return games->SignIn(SignInType::ACHEIVMENTS);
  DeviceServices::ShowAchievements(engine());
}

void PluginManager::ShowLeaderboard() {
  if (GooglePlayGamesHandler* games = GooglePlayGamesHandler::Instance.get())
    return games->SignIn(SignInType::LEADERBOARD);
  DeviceServices::ShowLeaderboards(engine());
}

void PluginManager::GoogleSignIn() {
  GooglePlayGamesHandler* games = GooglePlayGamesHandler::Instance.get();
  if (!games) return;
  // The return matters: without it a sign-out would be followed at once by a new sign-in.
  if (games->isSignIn) return games->SignOut();
  games->SignIn(SignInType::NONE);
}

// Does not look at isSignIn, so unlike GoogleSignIn it cannot turn into a sign-out when the player
// is already signed in.
void PluginManager::GoogleSignInOnStart() {
  if (GooglePlayGamesHandler* games = GooglePlayGamesHandler::Instance.get()) games->SignIn(SignInType::NONE);
}

// Without a handler the unlock is dropped, not kept for later; PushScoreToLeaderboard treats a
// score the same way.
void PluginManager::UnlockAchievment(std::string id) {
  if (GooglePlayGamesHandler* games = GooglePlayGamesHandler::Instance.get()) games->UnlockAchievment(id);
}

void PluginManager::PushScoreToLeaderboard(const std::string& id, std::int64_t score) {
  if (GooglePlayGamesHandler* games = GooglePlayGamesHandler::Instance.get()) games->PushScoreToLeaderboard(id, score);
}

void PluginManager::OnSignIn(bool signedIn) {
  spdlog::info("games services: sign-in reported {}", signedIn);
  BridgeManager_Kestrel::OnSignInEvent(signedIn);
}

// Sends the same event as OnSignIn, so a listener can tell the two apart by the flag alone, which
// is passed on unchanged and not forced to false.
void PluginManager::OnSignOut(bool signedIn) {
  spdlog::info("games services: sign-out reported {}", signedIn);
  BridgeManager_Kestrel::OnSignInEvent(signedIn);
}

// The strings are the names the members are registered under, odd spellings included, so renaming
// a C++ member does not change them. RequestInterstitial and RequestRewardedVideoAd are
// overloaded, and the casts pick the forms without arguments.
void PluginManager::Describe(eng::ClassBuilder<PluginManager>& c) {
  using T = PluginManager;
  c.Field("CommonDataURL", &T::CommonDataURL)
      .Field("BaseDataURL", &T::BaseDataURL)
      .Field("isPotraitGame", &T::isPotraitGame)
      .Field("NextScene", &T::NextScene)
      .Field("lastShown", &T::lastShown)
      .Field("isInternetAvailable", &T::isInternetAvailable)
      .Field("currentDateTime", &T::currentDateTime)
      .Field("LoadedAd", &T::LoadedAd)
      .Field("RequestInterstitialIndex", &T::RequestInterstitialIndex)
      .Field("BackupRotationalInterstitialAdsCountInGame", &T::BackupRotationalInterstitialAdsCountInGame)
      .Field("LoadedRewardedAd", &T::LoadedRewardedAd)
      .Field("RewardedVideoAdIndex", &T::RewardedVideoAdIndex)
      .Field("BackupRotationalRewardedAdsCountInGame", &T::BackupRotationalRewardedAdsCountInGame)
      .Field("RewardedVideoAdsCount", &T::RewardedVideoAdsCount)
      .Field("RewardPlacement", &T::RewardPlacement)
      .Static("RotationInterstitialAdsPreference", &T::RotationInterstitialAdsPreference)
      .Static("RotationRewardedAdsPreference", &T::RotationRewardedAdsPreference)
      .Method("HitServer", &T::HitServer)
      .Method("RequestingServerData", &T::RequestingServerData)
      .Method("OnServerDataLoaded", &T::OnServerDataLoaded)
      .Method("CheckGameUpdatedVersion", &T::CheckGameUpdatedVersion)
      .Method("ShowUpdateVersionDailog", &T::ShowUpdateVersionDailog)
      .Method("OnUpdateVersionCancel", &T::OnUpdateVersionCancel)
      .Method("ContinueToGame", &T::ContinueToGame)
      .Method("OnKestrelAdLoaded", &T::OnKestrelAdLoaded)
      .Method("OnAdmobInitialized", &T::OnAdmobInitialized)
      .Method("LoadNextScene", &T::LoadNextScene)
      .Method("OnDataLoaded", &T::OnDataLoaded)
      .Method("CreateDefaultServerJSON", &T::CreateDefaultServerJSON)
      .Method("RateUS", &T::RateUS)
      .Method("RequestInterstitial", static_cast<void (T::*)()>(&T::RequestInterstitial))
      .Method("RequestRewardedVideoAd", static_cast<void (T::*)()>(&T::RequestRewardedVideoAd))
      .Method("ShowLevelCompletedInterstitialAd", &T::ShowLevelCompletedInterstitialAd)
      .Method("ShowLevelFailedInterstitialAd", &T::ShowLevelFailedInterstitialAd)
      .Method("ShowPauseToHomeInterstitalAd", &T::ShowPauseToHomeInterstitalAd)
      .Method("ShowInterstialAd", &T::ShowInterstialAd)
      .Method("OnRewardedVideoFinished", &T::OnRewardedVideoFinished)
      .Method("OnRewardVideoMiddleClosed", &T::OnRewardVideoMiddleClosed)
      .Method("AddCoinsCallBack", &T::AddCoinsCallBack)
      .Method("MoreGames", &T::MoreGames)
      .Method("ShowToast", &T::ShowToast)
      .Method("ShowAcheivments", &T::ShowAcheivments)
      .Method("ShowLeaderboard", &T::ShowLeaderboard)
      .Method("GoogleSignIn", &T::GoogleSignIn)
      .Method("GoogleSignInOnStart", &T::GoogleSignInOnStart)
      .Method("UnlockAchievment", &T::UnlockAchievment);
}
