#include "sdk/gamesservices/StandInGamesServices.h"

#include <spdlog/spdlog.h>

namespace sdk::gamesservices {

void StandInGamesServices::SignIn(SignInHandler done) {
  const bool accepted = signInAccepted_;
  device_.Answer([self = shared_from_this(), accepted, done] {
    self->signedIn_ = accepted;
    spdlog::info("sdk: games services sign-in {}", accepted ? "accepted" : "refused");
    if (done) done(accepted);
  });
}

void StandInGamesServices::WhenSignedIn(std::function<void(StandInGamesServices&)> change, DoneHandler done) {
  device_.Answer([self = shared_from_this(), change = std::move(change), done] {
    const bool ran = self->signedIn_;
    if (ran) change(*self);
    if (done) done(ran);
  });
}

void StandInGamesServices::UnlockAchievement(const std::string& id, DoneHandler done) {
  WhenSignedIn([id](StandInGamesServices& s) { s.unlocked_.insert(id); }, std::move(done));
}

void StandInGamesServices::IncrementAchievement(const std::string& id, int steps, DoneHandler done) {
  WhenSignedIn([id, steps](StandInGamesServices& s) { s.steps_[id] += steps; }, std::move(done));
}

void StandInGamesServices::SubmitScore(const std::string& leaderboard, std::int64_t score, DoneHandler done) {
  WhenSignedIn([leaderboard, score](StandInGamesServices& s) { s.scores_[leaderboard].push_back(score); },
               std::move(done));
}

void StandInGamesServices::WriteSavedGame(const std::string& name, const std::string& data, DoneHandler done) {
  WhenSignedIn([name, data](StandInGamesServices& s) { s.saved_[name] = data; }, std::move(done));
}

void StandInGamesServices::ReadSavedGame(const std::string& name, ReadHandler done) {
  device_.Answer([self = shared_from_this(), name, done] {
    if (!done) return;
    if (!self->signedIn_) return done(std::nullopt);
    const auto it = self->saved_.find(name);
    // A slot never written opens empty, as a new cloud slot does.
    done(it == self->saved_.end() ? std::string() : it->second);
  });
}

void StandInGamesServices::ShowScreen(const char* screen) {
  if (!signedIn_) return;
  screens_.push_back(screen);
  spdlog::info("sdk: games services {} screen", screen);
}

int StandInGamesServices::achievementSteps(const std::string& id) const {
  const auto it = steps_.find(id);
  return it == steps_.end() ? 0 : it->second;
}

const std::vector<std::int64_t>& StandInGamesServices::scores(const std::string& leaderboard) const {
  static const std::vector<std::int64_t> kNone;
  const auto it = scores_.find(leaderboard);
  return it == scores_.end() ? kNone : it->second;
}

}  // namespace sdk::gamesservices
