#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/SignInType.h"

// The games-services client: sign-in with a purpose (what opens once it succeeds), achievements,
// leaderboards and the saved game "GameName", into which the local services record is merged.
// The client's answers may come on any thread; each is handed to MainThread before it touches
// anything here.
class GooglePlayGamesHandler : public eng::Behaviour {
 public:
  static eng::Ref<GooglePlayGamesHandler> Instance;
  static constexpr const char* kSavedGame = "GameName";

  SignInType signInType = SignInType::NONE;
  bool isSignIn = false;
  bool isInitialized = false;

  void Awake() override;

  // Signs in with that purpose; CLOUD_DATA then merges the saved game with the local record.
  void Initialize(SignInType purpose);
  void SignIn(SignInType purpose);
  // Signs out and reports it (false) to the hub.
  void SignOut();
  void UnlockAchievment(const std::string& id);
  void IncrementAchievement(const std::string& id, int steps);
  void PushScoreToLeaderboard(const std::string& id, std::int64_t score);

  // The saved game's text (nothing when it could not be read): the merge of the local record.
  void OnSavedGameRead(const std::optional<std::string>& cloud);

  static void Describe(eng::ClassBuilder<GooglePlayGamesHandler>& c);

 private:
  void OnAuthenticated(bool signedIn);
  void WriteCloud(const std::string& json);
  void ContinueToGame();
  bool Online() const;
};
