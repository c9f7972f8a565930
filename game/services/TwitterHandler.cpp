/*
 * Wraps the device's Twitter log-in for the game. Each call looks the network up afresh through
 * the device services and copes with its absence. Log-in results are passed on through MainThread
 * instead of being delivered straight from the SDK's callback.
 */
#include "services/TwitterHandler.h"

#include "sdk/Services.h"
#include "services/DeviceServices.h"
#include "services/MainThread.h"

eng::Ref<TwitterHandler> TwitterHandler::Instance;

void TwitterHandler::Awake() { Instance = eng::Ref<TwitterHandler>(this); }

sdk::social::SocialLogin* TwitterHandler::network() const {
  sdk::Services* s = DeviceServices::Of(engine());
  return s ? &s->twitterLogin() : nullptr;
}

void TwitterHandler::Initialize() {
  if (sdk::social::SocialLogin* n = network()) n->Initialize();
  // Set even when there is no network, so it tells that initialising was tried, not that log-in is
  // possible.
  isInitialized = true;
}

// Without the network the log-in fails at once.
void TwitterHandler::Login(Done done) {
  sdk::social::SocialLogin* n = network();
  // Here the callback runs before Login returns, so a caller must be ready for an immediate
  // answer.
  if (!n) return done(false, {});
  n->LogIn([done = std::move(done)](bool loggedIn, const std::string& userName) {
    // The name is captured by copy, since the reference is only good during the SDK's callback.
    MainThread::Call([done, loggedIn, userName] { done(loggedIn, userName); });
  });
}

void TwitterHandler::Logout() {
  if (sdk::social::SocialLogin* n = network()) n->LogOut();
}

void TwitterHandler::Describe(eng::ClassBuilder<TwitterHandler>& c) {
  c.Field("isInitialized", &TwitterHandler::isInitialized)
      .Method("Initialize", &TwitterHandler::Initialize)
      .Method("Logout", &TwitterHandler::Logout);
}
