#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/DeviceThread.h"
#include "sdk/gamesservices/GamesServices.h"

namespace sdk::gamesservices {

// The desktop's games services: accepts sign-in unless told otherwise and keeps what a player's
// account would (unlocked achievements, steps, submitted scores, saved games) in memory for the
// run. Its record changes when an answer reaches the main thread, the only thread that reads it;
// answers on their way keep it alive, so it is owned through a shared pointer.
class StandInGamesServices : public GamesServices, public std::enable_shared_from_this<StandInGamesServices> {
 public:
  explicit StandInGamesServices(DeviceThread& device) : device_(device) {}

  void SignIn(SignInHandler done) override;
  void SignOut() override { signedIn_ = false; }
  bool IsSignedIn() const override { return signedIn_; }
  void ShowAchievements() override { ShowScreen("achievements"); }
  void ShowLeaderboards() override { ShowScreen("leaderboards"); }
  void UnlockAchievement(const std::string& id, DoneHandler done) override;
  void IncrementAchievement(const std::string& id, int steps, DoneHandler done) override;
  void SubmitScore(const std::string& leaderboard, std::int64_t score, DoneHandler done) override;
  void ReadSavedGame(const std::string& name, ReadHandler done) override;
  void WriteSavedGame(const std::string& name, const std::string& data, DoneHandler done) override;

  // A refused sign-in answers false (the player cancelled, or no account).
  void setSignInAccepted(bool accepted) { signInAccepted_ = accepted; }

  const std::set<std::string>& unlockedAchievements() const { return unlocked_; }
  int achievementSteps(const std::string& id) const;
  const std::vector<std::int64_t>& scores(const std::string& leaderboard) const;
  const std::map<std::string, std::string>& savedGames() const { return saved_; }
  // The client screens opened, in order ("achievements", "leaderboards").
  const std::vector<std::string>& screensShown() const { return screens_; }

 private:
  // Runs `change` on the main thread if the player is signed in by then, and answers whether it ran.
  void WhenSignedIn(std::function<void(StandInGamesServices&)> change, DoneHandler done);
  void ShowScreen(const char* screen);

  DeviceThread& device_;
  bool signInAccepted_ = true;
  bool signedIn_ = false;
  std::set<std::string> unlocked_;
  std::map<std::string, int> steps_;
  std::map<std::string, std::vector<std::int64_t>> scores_;
  std::map<std::string, std::string> saved_;
  std::vector<std::string> screens_;
};

}  // namespace sdk::gamesservices
