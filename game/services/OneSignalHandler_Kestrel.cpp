/*
 * Sets up push notifications when the component starts, handing the scene's identifier to the push
 * service, and does nothing without a services object.
 */
#include "services/OneSignalHandler_Kestrel.h"

#include <spdlog/spdlog.h>

#include "sdk/Services.h"
#include "services/DeviceServices.h"

bool OneSignalHandler_Kestrel::requiresUserPrivacyConsent = false;

void OneSignalHandler_Kestrel::Start() {
  sdk::Services* s = DeviceServices::Of(engine());
  if (!s) return;
  const std::string model = s->nativeLibrary().SystemProperty("device.model");
  // The search is case-sensitive and matches anywhere in the name, so a model reported as "Lava"
  // would still register.
  if (model.find("LAVA") != std::string::npos) return spdlog::info("push: not on a {}", model);
  using Level = sdk::push::PushNotifications::LogLevel;
  s->push().SetLogLevel(Level::Verbose, Level::None);
  // Set ahead of Initialize, so consent is settled first.
  s->push().SetRequiresUserPrivacyConsent(requiresUserPrivacyConsent);
  s->push().Initialize(OneSignalID);
  s->push().ShowInFocusAsNotification();
}

void OneSignalHandler_Kestrel::Describe(eng::ClassBuilder<OneSignalHandler_Kestrel>& c) {
  c.Field("OneSignalID", &OneSignalHandler_Kestrel::OneSignalID)
      .Static("requiresUserPrivacyConsent", &OneSignalHandler_Kestrel::requiresUserPrivacyConsent);
}
