#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "services/RewardType_Kestrel.h"

// What the screens ask of the other subsystems beyond single sound cues: the music and voice
// sources, the loading screen, and the services hub's placements (nothing while the hub is absent).
class ScreenServices {
 public:
  // Starts the controller's music source as it is (no clip change).
  static void PlayMusicSource();
  // Stops the controller's voice channel (its second audio source).
  static void StopVoice();

  // Sets the loading screen's next level and requests "Loading".
  static void GoViaLoading(eng::Behaviour& from, const std::string& scene);
  static void SetLevelToLoad(const std::string& scene);

  static void LevelCompletedInterstitial();
  static void LevelFailedInterstitial();
  static void RewardedVideo(RewardType_Kestrel placement);
  static void MoreGames();
};
