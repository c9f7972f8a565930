/*
 * Passes the screens' requests on to the sound controller, the services hub and the loading
 * screen. The controller and the hub are looked up anew on each call, so none of these methods
 * keeps a pointer that could go stale.
 */
#include "screens/ScreenServices.h"

#include "audio/SoundController.h"
#include "engine/scene/SceneManager.h"
#include "services/PluginManager.h"
#include "state/Loading.h"

void ScreenServices::PlayMusicSource() {
  if (SoundController* sound = SoundController::Static.get())
    if (eng::AudioSource* music = sound->musicSource()) music->Play();
}

void ScreenServices::StopVoice() {
  SoundController* sound = SoundController::Static.get();
  // Index 1 exists only from two entries on, and the entry itself may be empty, so both are tested
  // first.
  if (sound && sound->audioSources.size() > 1 && sound->audioSources[1]) sound->audioSources[1]->Stop();
}

void ScreenServices::GoViaLoading(eng::Behaviour& from, const std::string& scene) {
  // The target is stored first, so it is in place before "Loading" can start.
  SetLevelToLoad(scene);
  from.scenes().LoadScene("Loading");
}

void ScreenServices::SetLevelToLoad(const std::string& scene) { Loading::LevelToLoad = scene; }

void ScreenServices::LevelCompletedInterstitial() {
  if (auto* hub = PluginManager::Instance.get()) hub->ShowLevelCompletedInterstitialAd();
}

void ScreenServices::LevelFailedInterstitial() {
  if (auto* hub = PluginManager::Instance.get()) hub->ShowLevelFailedInterstitialAd();
}

void ScreenServices::RewardedVideo(RewardType_Kestrel placement) {
  if (auto* hub = PluginManager::Instance.get()) hub->ShowRewardedVideoAd(placement);
}

void ScreenServices::MoreGames() {
  if (auto* hub = PluginManager::Instance.get()) hub->MoreGames();
}
