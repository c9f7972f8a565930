#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace sdk::social {
class SocialLogin;
}

// The facebook log-in wrapper on the services object. Its answer reaches the game on the main
// thread through MainThread.
class FacebookHandler_Kestrel : public eng::Behaviour {
 public:
  using Done = std::function<void(bool loggedIn, const std::string& userName)>;

  static eng::Ref<FacebookHandler_Kestrel> Instance;

  bool isInitialized = false;

  void Awake() override;
  void Initialize();
  void Login(Done done);
  void Logout();

  static void Describe(eng::ClassBuilder<FacebookHandler_Kestrel>& c);

 private:
  sdk::social::SocialLogin* network() const;
};
