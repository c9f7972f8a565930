/*
 * Routes the game's requests to the engine's services object. The public calls look it up through
 * Of and pass a small piece of work to With, which runs it or logs that there is nothing to run it
 * on. The two games-services screens go through SignedIn as well, which may put a sign-in before
 * the screen. No state is kept here: the services are looked up anew for each request.
 */
#include "services/DeviceServices.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "sdk/Services.h"
#include "services/Localization/LanguageHandler.h"
#include "state/BuildSettings.h"

namespace {

// Runs `call` before returning and does not keep it, which is why callers may capture their own
// arguments and locals by reference. `what` only names the request in the log line.
template <class Call>
void With(eng::Engine& engine, std::string_view what, Call call) {
  if (sdk::Services* services = DeviceServices::Of(engine))
    call(*services);
  else
    spdlog::info("{} asked; this engine has no device services", what);
}

// Signs in unless signed in already, then opens the screen; the engine outlives the answer.
void SignedIn(eng::Engine& engine, std::string_view what, void (sdk::gamesservices::GamesServices::*show)()) {
  // `show` is a pointer to the member that opens the screen, so achievements and leaderboards
  // share one flow.
  With(engine, what, [&engine, show](sdk::Services& s) {
    if (s.gamesServices().IsSignedIn()) return (s.gamesServices().*show)();
    s.gamesServices().SignIn([&engine, show](bool signedIn) {
      // The answer may come after this function has returned, so the services are looked up again
      // instead of capturing `s`. A failed sign-in, or services that are gone by then, opens
      // nothing.
      if (sdk::Services* now = DeviceServices::Of(engine); now && signedIn) (now->gamesServices().*show)();
    });
  });
}

}  // namespace

sdk::Services* DeviceServices::Of(const eng::Engine& engine) { return sdk::Services::Of(engine); }

void DeviceServices::OpenStorePage(eng::Engine& engine, std::string_view setting) {
  const std::string link = BuildSettings::Get(engine, setting);
  With(engine, setting, [&link](sdk::Services& s) { s.native().OpenStorePage(link); });
}

void DeviceServices::OpenStoreLink(eng::Engine& engine, const std::string& link) {
  With(engine, "store page", [&link](sdk::Services& s) { s.native().OpenStorePage(link); });
}

void DeviceServices::Share(eng::Engine& engine, const std::string& subject, const std::string& text,
                           const std::string& targetApp) {
  With(engine, "share", [&](sdk::Services& s) { s.native().Share(subject, text, targetApp); });
}

// A toast's key in the translation table is its English text.
void DeviceServices::ShowToast(eng::Engine& engine, const std::string& text) {
  // The text is passed both as the key and as the second argument, and the result is made before
  // With so that the lambda can refer to it.
  const std::string shown = LanguageHandler::Translate(text, text);
  With(engine, "toast", [&](sdk::Services& s) { s.native().ShowToast(shown); });
}

void DeviceServices::Quit(eng::Engine& engine) {
  With(engine, "quit", [](sdk::Services& s) { s.native().Quit(); });
}

void DeviceServices::KeepScreenAwake(eng::Engine& engine, bool keepAwake) {
  With(engine, "keep awake", [keepAwake](sdk::Services& s) { s.native().KeepScreenAwake(keepAwake); });
}

void DeviceServices::SignIn(eng::Engine& engine) {
  With(engine, "sign-in", [](sdk::Services& s) {
    // The outcome is only logged here; a caller that must act on it needs another route, such as
    // the purpose given to GooglePlayGamesHandler.
    s.gamesServices().SignIn([](bool signedIn) { spdlog::info("sign-in {}", signedIn ? "succeeded" : "failed"); });
  });
}

void DeviceServices::SignOut(eng::Engine& engine) {
  With(engine, "sign-out", [](sdk::Services& s) { s.gamesServices().SignOut(); });
}

void DeviceServices::ShowAchievements(eng::Engine& engine) {
  SignedIn(engine, "achievements", &sdk::gamesservices::GamesServices::ShowAchievements);
}

void DeviceServices::ShowLeaderboards(eng::Engine& engine) {
  SignedIn(engine, "leaderboards", &sdk::gamesservices::GamesServices::ShowLeaderboards);
}
