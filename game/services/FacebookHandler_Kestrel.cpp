/*
 * Passes log-in requests to the facebook network object, which is looked up for each call and may
 * be absent. Instance is set in Awake, so other code finds the handler only after that.
 */
#include "services/FacebookHandler_Kestrel.h"

#include "sdk/Services.h"
#include "services/DeviceServices.h"
#include "services/MainThread.h"

eng::Ref<FacebookHandler_Kestrel> FacebookHandler_Kestrel::Instance;

void FacebookHandler_Kestrel::Awake() { Instance = eng::Ref<FacebookHandler_Kestrel>(this); }

sdk::social::SocialLogin* FacebookHandler_Kestrel::network() const {
  sdk::Services* s = DeviceServices::Of(engine());
  return s ? &s->facebookLogin() : nullptr;
}

void FacebookHandler_Kestrel::Initialize() {
  if (sdk::social::SocialLogin* n = network()) n->Initialize();
  // Set even without a network object: it tells that Initialize ran, not that a log-in can
  // succeed.
  isInitialized = true;
}

// Without the network the log-in fails at once.
void FacebookHandler_Kestrel::Login(Done done) {
  sdk::social::SocialLogin* n = network();
  // This answer arrives before Login returns, so the caller must be ready for `done` to run inside
  // its own call.
  if (!n) return done(false, {});
  n->LogIn([done = std::move(done)](bool loggedIn, const std::string& userName) {
    // The name is captured by value, since the reference need not last until the main thread gets
    // to the call.
    MainThread::Call([done, loggedIn, userName] { done(loggedIn, userName); });
  });
}

void FacebookHandler_Kestrel::Logout() {
  if (sdk::social::SocialLogin* n = network()) n->LogOut();
}

void FacebookHandler_Kestrel::Describe(eng::ClassBuilder<FacebookHandler_Kestrel>& c) {
  c.Field("isInitialized", &FacebookHandler_Kestrel::isInitialized)
      .Method("Initialize", &FacebookHandler_Kestrel::Initialize)
      .Method("Logout", &FacebookHandler_Kestrel::Logout);
}
