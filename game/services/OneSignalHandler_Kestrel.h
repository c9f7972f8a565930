#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Registers for push notifications at set-up, except on devices whose model name contains
// "LAVA", which never register.
class OneSignalHandler_Kestrel : public eng::Behaviour {
 public:
  static bool requiresUserPrivacyConsent;

  // The push application's identifier (scene wiring).
  std::string OneSignalID;

  void Start() override;

  static void Describe(eng::ClassBuilder<OneSignalHandler_Kestrel>& c);
};
