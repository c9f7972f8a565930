#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/LoginType.h"

// The optional log-in screen's logic: a guest goes on at once, a network log-in goes on when it
// succeeds. The log-in type ("login_page_authetication_type") and, for the second network, the
// player's name ("player_name") are kept in the store until SignOut.
class LoginHandler : public eng::Behaviour {
 public:
  static constexpr const char* kTypeKey = "login_page_authetication_type";
  static constexpr const char* kNameKey = "player_name";

  static eng::Ref<LoginHandler> Instance;

  LoginType loginType = LoginType::GUEST;

  void Awake() override;
  void Login(LoginType type);
  void OnAuthenticationFinished(bool success, const std::string& userName = {});
  std::string GetName() const;
  void SignOut();

  static void Describe(eng::ClassBuilder<LoginHandler>& c);
};
