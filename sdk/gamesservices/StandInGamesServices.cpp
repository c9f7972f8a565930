/*
 * Each public operation wraps a small change to the account in a closure and hands it to
 * `Request`, which runs it on the device's thread. There the account is loaded if need be, changed
 * and saved, and a snapshot goes back as an answer. When that answer runs, the snapshot replaces
 * `view_`, and only then is the caller's handler called. `account_` and `loaded_` are touched only
 * by the device's half of a request, `view_` only outside it, so neither needs a lock here.
 */
#include "sdk/gamesservices/StandInGamesServices.h"

#include <spdlog/spdlog.h>

#include <optional>

namespace sdk::gamesservices {

std::shared_ptr<StandInGamesServices> StandInGamesServices::Create(DeviceThread& device,
                                                                   const std::filesystem::path& dataDir) {
  // The constructor is private, which rules out `make_shared`. The shared pointer must own the
  // object before the first `Request`, because that calls `shared_from_this`.
  std::shared_ptr<StandInGamesServices> s(
      new StandInGamesServices(device, dataDir.empty() ? std::filesystem::path() : dataDir / kFolder));
  // Nothing to read back costs no device thread.
  if (s->files_.Exists()) s->Request<bool>([](Account&) { return true; }, nullptr);
  return s;
}

// Loading waits for the first request so that the files are read on the device's thread, not in
// `Create`.
Account& StandInGamesServices::DeviceAccount() {
  if (!loaded_) account_ = files_.Load();
  loaded_ = true;
  return account_;
}

template <class Result>
void StandInGamesServices::Request(std::function<Result(Account&)> work, std::function<void(Result)> done) {
  device_.Run([self = shared_from_this(), work = std::move(work), done = std::move(done)]() -> MainQueue::Answer {
    Account& account = self->DeviceAccount();
    // Copied before `work` runs, so that `SaveChanges` can compare the two states.
    const Account before = account;
    Result result = work(account);
    self->files_.SaveChanges(before, account);
    // `account` is captured by value here, so later requests cannot alter the state this answer
    // carries.
    return [self, account, result = std::move(result), done, worker = std::this_thread::get_id()] {
      self->view_ = account;
      self->workThread_ = worker;
      if (done) done(result);
    };
  });
}

void StandInGamesServices::SignIn(SignInHandler done) {
  // Read when the call is made: changing the setting afterwards does not affect a sign-in already
  // asked for.
  const bool accepted = signInAccepted_;
  Request<bool>(
      [accepted](Account& a) {
        a.signedIn = accepted;
        a.playerId = accepted ? Account::kDesktopPlayer : "";
        spdlog::info("sdk: games services sign-in {}", accepted ? "accepted" : "refused");
        return accepted;
      },
      std::move(done));
}

// The player is out at once; the account follows on the device.
void StandInGamesServices::SignOut() {
  view_.signedIn = false;
  view_.playerId.clear();
  Request<bool>(
      [](Account& a) {
        a.signedIn = false;
        a.playerId.clear();
        return true;
      },
      nullptr);
}

// The sign-in is checked when the work runs, not when it is asked for. Signed out, `change` is
// skipped and `done` gets false.
void StandInGamesServices::WhenSignedIn(std::function<void(Account&)> change, DoneHandler done) {
  Request<bool>(
      [change = std::move(change)](Account& a) {
        if (a.signedIn) change(a);
        return a.signedIn;
      },
      std::move(done));
}

void StandInGamesServices::UnlockAchievement(const std::string& id, DoneHandler done) {
  WhenSignedIn([id](Account& a) { a.unlocked.insert(id); }, std::move(done));
}

void StandInGamesServices::IncrementAchievement(const std::string& id, int steps, DoneHandler done) {
  // A new id starts at 0, so steps of 3 and then 2 leave 5.
  WhenSignedIn([id, steps](Account& a) { a.steps[id] += steps; }, std::move(done));
}

void StandInGamesServices::SubmitScore(const std::string& leaderboard, std::int64_t score, DoneHandler done) {
  WhenSignedIn([leaderboard, score](Account& a) { a.scores[leaderboard].push_back(score); }, std::move(done));
}

void StandInGamesServices::WriteSavedGame(const std::string& name, const std::string& data, DoneHandler done) {
  WhenSignedIn([name, data](Account& a) { a.savedGames[name] = data; }, std::move(done));
}

void StandInGamesServices::ReadSavedGame(const std::string& name, ReadHandler done) {
  Request<std::optional<std::string>>(
      [name](Account& a) -> std::optional<std::string> {
        // No value means signed out, which differs from the empty text of an unwritten slot.
        if (!a.signedIn) return std::nullopt;
        const auto it = a.savedGames.find(name);
        // A slot never written opens empty, as a new cloud slot does.
        return it == a.savedGames.end() ? std::string() : it->second;
      },
      std::move(done));
}

void StandInGamesServices::ShowScreen(const char* screen) {
  if (!view_.signedIn) return;
  screens_.push_back(screen);
  spdlog::info("sdk: games services {} screen", screen);
}

int StandInGamesServices::achievementSteps(const std::string& id) const {
  const auto it = view_.steps.find(id);
  return it == view_.steps.end() ? 0 : it->second;
}

const std::vector<std::int64_t>& StandInGamesServices::scores(const std::string& leaderboard) const {
  // Shared by unknown leaderboards, so that a reference can be returned. A reference into `view_`
  // should not be kept past the next answer, which replaces the map.
  static const std::vector<std::int64_t> kNone;
  const auto it = view_.scores.find(leaderboard);
  return it == view_.scores.end() ? kNone : it->second;
}

}  // namespace sdk::gamesservices
