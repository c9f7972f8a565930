#include "sdk/social/StandInSocialLogin.h"

#include <spdlog/spdlog.h>

namespace sdk::social {

// The state the getters read changes when the answer runs, on the main thread.
void StandInSocialLogin::LogIn(LogInHandler done) {
  ++logIns_;
  const bool accepted = accepted_;
  const std::string name = accepted ? userName_ : std::string();
  device_.Answer([state = loggedIn_, network = network_, done = std::move(done), accepted, name] {
    spdlog::info("sdk: {} log-in {}", network, accepted ? "accepted" : "refused");
    *state = accepted;
    if (done) done(accepted, name);
  });
}

}  // namespace sdk::social
