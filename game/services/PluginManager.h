#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/AnalyticsHandler_Kestrel.h"
#include "services/DateTime.h"
#include "services/NativeShare.h"
#include "services/RewardType_Kestrel.h"
#include "services/SignInType.h"

class AdNetworkHandler;

// The services hub. It lives on the object "PluginManager" of the services scene, survives every
// later scene load and runs the start-up: connectivity, network time, the two documents, the
// version check, then "BaseScene" (online) or `NextScene` at once (offline); docs/services.md.
// Its ads go through the six network wrappers on the same object: one interstitial and one
// rewarded video loaded at a time, chosen from the documents' lists; a watched video pays through
// BridgeManager_Kestrel on MainThread's next pass. Screens reach the hub through
// Instance, which stays empty until a services scene creates it, so every call site tests it first:
//   if (auto* hub = PluginManager::Instance.get()) hub->MoreGames();
class PluginManager : public eng::Behaviour {
 public:
  static eng::Ref<PluginManager> Instance;

  static constexpr const char* kUpdateMessage = "Please Update The Game To Latest Version!!!";

  // Start-up wiring, from the deployment settings.
  std::string CommonDataURL;
  std::string BaseDataURL;
  bool isPotraitGame = false;
  std::string NextScene;
  // Seconds since the interstitial timer was last reset; grows every frame.
  float lastShown = 0.f;
  // The start-up connectivity result; never looked at again during the run.
  bool isInternetAvailable = false;
  // Network time at start (or the device's local time).
  DateTime currentDateTime;

  // Ad state (ADS values; 7 is NONE).
  int LoadedAd = 7;
  int RequestInterstitialIndex = 0;
  int BackupRotationalInterstitialAdsCountInGame = 0;
  int LoadedRewardedAd = 7;
  int RewardedVideoAdIndex = 0;
  int BackupRotationalRewardedAdsCountInGame = 0;
  int RewardedVideoAdsCount = 0;
  // The reward type of the video shown last (a RewardType_Kestrel value).
  int RewardPlacement = 0;
  static int RotationInterstitialAdsPreference;
  static int RotationRewardedAdsPreference;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The start-up sequence, in order.
  void OnInternetChecked(bool connected);
  void HitServer();
  void RequestingServerData();
  void OnServerDataLoaded();
  void CheckGameUpdatedVersion();
  void ShowUpdateVersionDailog();
  void OnUpdateVersionCancel();
  void ContinueToGame();
  void OnKestrelAdLoaded() { LoadNextScene(); }
  void OnAdmobInitialized() { LoadNextScene(); }
  void LoadNextScene();
  void OnDataLoaded();
  // currentDateTime plus the seconds since the start.
  DateTime CurrentDateTime() const;
  // Logs the two template documents, a starting point for a server's files.
  void CreateDefaultServerJSON();

  // The store's details page of this game / of another package.
  void RateUS();
  void OpenStoreDetails(const std::string& package);

  // Ads (PluginManagerAds.cpp): interstitial placements, pacing, rotation and failover over
  // BaseData.InterstitialAds, and the rewarded-video flow over BaseData.RewardVideoAds. At most
  // one interstitial and one video are loaded or loading at a time (LoadedAd, LoadedRewardedAd).
  // The placements wait their AdsDelay in game time, then show whatever interstitial is loaded.
  void ShowLevelCompletedInterstitialAd();
  void ShowLevelFailedInterstitialAd();
  void ShowPauseToHomeInterstitalAd();
  // Loads one interstitial by the showing type; nothing while one is loaded or loading.
  void RequestInterstitial();
  void RequestInterstitial(int index);
  void RequestRotationInterstitialAd();
  // A wrapper's failure to load (also the ADMOB pacing refusal): on to the next network.
  void OnInterstitialAdFailedToLoad();
  void ShowInterstialAd();
  void RequestRewardedVideoAd();
  void RequestRewardedVideoAd(int index);
  void RequestRotationRewardedAd();
  void OnRewardedVideoAdFailedToLoad();
  // Offline: the toast "Network Not Available"; nothing loaded: "No Ads please try later...".
  void ShowRewardedVideoAd(RewardType_Kestrel placement);
  // The wrappers' video answers: watched to the end (pays on the main thread through
  // BridgeManager_Kestrel at MainThread's next pass), closed early or after the end.
  void OnRewardedVideoFinished();
  void OnRewardVideoMiddleClosed();
  void AddCoinsCallBack(int addedcoins);
  // The ADMOB start-up interstitial (MenuAds entry 0); true when its answer will call back.
  bool PrepareAdmobStartUpAd();
  // The networks the hub starts once the start-up is through (OnDataLoaded).
  void InitializeAdNetworks();
  // The wrapper of a network number; null for a number that names none or a wrapper not there.
  static AdNetworkHandler* AdHandler(int network);

  // CommonData.MoreGames: a package (it has a ".") opens its details page, a publisher name the
  // store's publisher search; nothing without the documents (PluginManagerSocial.cpp).
  void MoreGames();
  // The native library's toast; the device's own toast where the services object has no bridge.
  void ShowToast(std::string msg);
  // Games services: through GooglePlayGamesHandler when the services object has one.
  void ShowAcheivments();
  void ShowLeaderboard();
  // Signed in: signs out; otherwise signs in (silently).
  void GoogleSignIn();
  void GoogleSignInOnStart();
  void UnlockAchievment(std::string id);
  void PushScoreToLeaderboard(const std::string& id, std::int64_t score);
  void OnSignIn(bool signedIn);
  void OnSignOut(bool signedIn);

  // Social, rating, sharing and page reports (PluginManagerSocial.cpp). Each does nothing when
  // what it needs (the bridge, the documents, the local record) is missing.
  void ShowLoading();
  void DismissLoading();
  void OnNoAdsFound() { DismissLoading(); }
  void NativeShare(::NativeShare channel);
  void ShowSharePopUp();
  void ShowSharePopUp(int levelNumber);
  void ShowRatePopUp();
  void ShowRatePopUp(int levelNumber);
  void ShowPromoPage(const std::string& message, const std::string& positive, const std::string& negative);
  // Pays the promotion's coins and shows the toast.
  void OnPromoCodeSuccess(int gift);
  void SetReachedPage(AnalyticsHandler_Kestrel::Page page);
  void SetReachedPage(AnalyticsHandler_Kestrel::Page page, int levelNumber);
  void SetReachedPage(const std::string& pageName);
  void SetReachedPage(const std::string& pageName, int levelNumber);
  // The first social network's log-in; the answer is reported like a sign-in (OnSignIn).
  void FacebookLogin(SignInType purpose);

  // The start-up ad's interstitial (PluginManagerStartUpAd.cpp): the ADMOB interstitial asked to
  // load for "BaseScene", its loaded state and its show.
  void StartUpAdmob();
  bool IsAdmobInterstitialLoaded();
  void ShowAdmobInterstitial(std::function<void()> closed);

  static void Describe(eng::ClassBuilder<PluginManager>& c);

 private:
  eng::Routine FetchNetworkTime();
  void OfflinePath();
};
