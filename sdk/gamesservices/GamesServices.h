#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sdk::gamesservices {

// The platform's games-services client: the player's sign-in, achievements, leaderboards and a
// saved-game slot. Every answer runs on the main thread, never inside the call; anything but
// signing in answers "not done" while the player is signed out.
class GamesServices {
 public:
  using SignInHandler = std::function<void(bool signedIn)>;
  using DoneHandler = std::function<void(bool done)>;
  // The slot's bytes, or nothing when it could not be read.
  using ReadHandler = std::function<void(std::optional<std::string> data)>;

  virtual ~GamesServices() = default;

  virtual void SignIn(SignInHandler done) = 0;
  // Local and at once, as the clients do it.
  virtual void SignOut() = 0;
  virtual bool IsSignedIn() const = 0;

  // The client's own screens.
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboards() = 0;

  virtual void UnlockAchievement(const std::string& id, DoneHandler done) = 0;
  virtual void IncrementAchievement(const std::string& id, int steps, DoneHandler done) = 0;
  virtual void SubmitScore(const std::string& leaderboard, std::int64_t score, DoneHandler done) = 0;

  virtual void ReadSavedGame(const std::string& name, ReadHandler done) = 0;
  virtual void WriteSavedGame(const std::string& name, const std::string& data, DoneHandler done) = 0;
};

}  // namespace sdk::gamesservices
