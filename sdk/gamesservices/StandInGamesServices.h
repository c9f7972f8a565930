#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sdk/DeviceThread.h"
#include "sdk/gamesservices/Account.h"
#include "sdk/gamesservices/AccountFiles.h"
#include "sdk/gamesservices/GamesServices.h"

namespace sdk::gamesservices {

// The desktop's games services: accepts sign-in unless told otherwise and keeps what a player's
// account would (sign-in, unlocked achievements, steps, submitted scores, saved games) in files
// of the folder "gamesservices" in the data folder, so it outlives the run.
// The device owns the account: each request changes it and writes its files on the device's
// thread. The answer carries the account as it then stands to the main thread, whose copy is what
// the getters read, so what the game sees changes when an answer arrives. Answers on their way
// keep the stand-in alive, so it is owned through a shared pointer (made by `Create`).
class StandInGamesServices : public GamesServices, public std::enable_shared_from_this<StandInGamesServices> {
 public:
  static constexpr const char* kFolder = "gamesservices";

  // Reads back what an earlier run left in `dataDir` (on the device; it shows after the first
  // answers run). An empty `dataDir` keeps the account for the run only.
  static std::shared_ptr<StandInGamesServices> Create(DeviceThread& device, const std::filesystem::path& dataDir);

  void SignIn(SignInHandler done) override;
  void SignOut() override;
  bool IsSignedIn() const override { return view_.signedIn; }
  void ShowAchievements() override { ShowScreen("achievements"); }
  void ShowLeaderboards() override { ShowScreen("leaderboards"); }
  void UnlockAchievement(const std::string& id, DoneHandler done) override;
  void IncrementAchievement(const std::string& id, int steps, DoneHandler done) override;
  void SubmitScore(const std::string& leaderboard, std::int64_t score, DoneHandler done) override;
  void ReadSavedGame(const std::string& name, ReadHandler done) override;
  void WriteSavedGame(const std::string& name, const std::string& data, DoneHandler done) override;

  // A refused sign-in answers false (the player cancelled, or no account).
  void setSignInAccepted(bool accepted) { signInAccepted_ = accepted; }

  const std::string& playerId() const { return view_.playerId; }
  const std::set<std::string>& unlockedAchievements() const { return view_.unlocked; }
  int achievementSteps(const std::string& id) const;
  const std::vector<std::int64_t>& scores(const std::string& leaderboard) const;
  const std::map<std::string, std::string>& savedGames() const { return view_.savedGames; }
  // The client screens opened, in order ("achievements", "leaderboards").
  const std::vector<std::string>& screensShown() const { return screens_; }
  // The thread that did the work of the latest answer to arrive.
  std::thread::id workThread() const { return workThread_; }
  const std::filesystem::path& folder() const { return files_.folder(); }

 private:
  StandInGamesServices(DeviceThread& device, std::filesystem::path folder) : device_(device), files_(std::move(folder)) {}

  // Runs `work` on the device against the account and writes what it changed; the answer brings
  // the account to the main thread and `work`'s result to `done`.
  template <class Result>
  void Request(std::function<Result(Account&)> work, std::function<void(Result)> done);
  // Changes the account if the player is signed in by then, and answers whether it did.
  void WhenSignedIn(std::function<void(Account&)> change, DoneHandler done);
  // The device's account, read from the files by the first request.
  Account& DeviceAccount();
  void ShowScreen(const char* screen);

  DeviceThread& device_;
  const AccountFiles files_;
  bool loaded_ = false;  // the device's
  Account account_;      // the device's
  Account view_;         // the main thread's
  bool signInAccepted_ = true;
  std::vector<std::string> screens_;
  std::thread::id workThread_;
};

}  // namespace sdk::gamesservices
