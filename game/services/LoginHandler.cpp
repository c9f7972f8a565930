/*
 * Runs a log-in from the button to the game's first scene. Login notes the type and either
 * finishes at once or hands a callback to the network's handler; both ways end in
 * OnAuthenticationFinished, which stores the result and changes the scene.
 */
#include "services/LoginHandler.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "services/FacebookHandler_Kestrel.h"
#include "services/PluginManager.h"
#include "services/TwitterHandler.h"

eng::Ref<LoginHandler> LoginHandler::Instance;

void LoginHandler::Awake() { Instance = eng::Ref<LoginHandler>(this); }

// A missing network wrapper fails the log-in at once.
void LoginHandler::Login(LoginType type) {
  loginType = type;
  // The network may answer after this component is gone, so the callback holds a Ref and tests it.
  const auto finished = [self = eng::Ref<LoginHandler>(this)](bool ok, const std::string& name) {
    if (self) self->OnAuthenticationFinished(ok, name);
  };
  switch (type) {
    case LoginType::GUEST: return OnAuthenticationFinished(true);
    case LoginType::TWITTER:
      // Returning leaves the outcome to the callback; a break leads to the failure below.
      if (TwitterHandler* t = TwitterHandler::Instance.get()) return t->Login(finished);
      break;
    case LoginType::FACEBOOK:
      if (FacebookHandler_Kestrel* f = FacebookHandler_Kestrel::Instance.get()) return f->Login(finished);
      break;
  }
  OnAuthenticationFinished(false);
}

void LoginHandler::OnAuthenticationFinished(bool success, const std::string& userName) {
  // A failed log-in writes nothing, so an earlier stored one stays.
  if (success) {
    prefs().SetInt(kTypeKey, static_cast<int>(loginType));
    if (loginType == LoginType::TWITTER) prefs().SetString(kNameKey, userName);
  }
  const PluginManager* hub = PluginManager::Instance.get();
  // Without a hub or a scene name the player stays on this screen.
  if ((loginType == LoginType::GUEST || success) && hub && !hub->NextScene.empty()) scenes().LoadScene(hub->NextScene);
}

std::string LoginHandler::GetName() const {
  return prefs().HasKey(kTypeKey) ? prefs().GetString(kNameKey) : std::string("Player");
}

void LoginHandler::SignOut() {
  if (prefs().HasKey(kTypeKey)) {
    // The stored type tells which network to log out of, so it is read before the keys are
    // deleted.
    const auto type = static_cast<LoginType>(prefs().GetInt(kTypeKey));
    if (type == LoginType::TWITTER && TwitterHandler::Instance) TwitterHandler::Instance->Logout();
    if (type == LoginType::FACEBOOK && FacebookHandler_Kestrel::Instance) FacebookHandler_Kestrel::Instance->Logout();
  }
  prefs().DeleteKey(kTypeKey);
  prefs().DeleteKey(kNameKey);
}

void LoginHandler::Describe(eng::ClassBuilder<LoginHandler>& c) {
  c.Field("loginType", &LoginHandler::loginType).Method("SignOut", &LoginHandler::SignOut);
}
