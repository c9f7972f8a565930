#pragma once

#include <functional>
#include <string>

namespace sdk::social {

// One social network's log-in. The answer runs on the main thread, never inside the call.
class SocialLogin {
 public:
  // The player's name on the network when logged in, empty otherwise.
  using LogInHandler = std::function<void(bool loggedIn, const std::string& userName)>;

  virtual ~SocialLogin() = default;
  virtual void Initialize() = 0;
  virtual void LogIn(LogInHandler done) = 0;
  // Local and at once.
  virtual void LogOut() = 0;
  virtual bool IsLoggedIn() const = 0;
};

}  // namespace sdk::social
