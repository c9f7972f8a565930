/*
 * Sends each log-in button to LoginHandler with its own LoginType, all through one helper.
 */
#include "services/LoginSceneCalls.h"

#include "services/LoginHandler.h"

namespace {
void LogIn(LoginType type) {
  // While there is no LoginHandler, a press does nothing.
  if (LoginHandler* login = LoginHandler::Instance.get()) login->Login(type);
}
}  // namespace

void LoginSceneCalls::Guest() { LogIn(LoginType::GUEST); }
void LoginSceneCalls::Twitter() { LogIn(LoginType::TWITTER); }
void LoginSceneCalls::Facebook() { LogIn(LoginType::FACEBOOK); }

void LoginSceneCalls::Describe(eng::ClassBuilder<LoginSceneCalls>& c) {
  c.Method("Guest", &LoginSceneCalls::Guest)
      .Method("Twitter", &LoginSceneCalls::Twitter)
      .Method("Facebook", &LoginSceneCalls::Facebook);
}
