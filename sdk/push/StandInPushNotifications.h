/*
 * Setup calls overwrite private fields and const getters read them back, so a caller's
 * configuration can be inspected without any service behind it.
 */
#pragma once

#include <string>

#include "sdk/push/PushNotifications.h"

namespace sdk::push {

// The desktop's push client: nothing arrives; it remembers how it was set up.
class StandInPushNotifications : public PushNotifications {
 public:
  void SetLogLevel(LogLevel log, LogLevel alerts) override {
    logLevel_ = log;
    alertLevel_ = alerts;
  }
  void SetRequiresUserPrivacyConsent(bool required) override { consentRequired_ = required; }
  void Initialize(const std::string& appId) override;
  // Goes one way: no method here turns it off again.
  void ShowInFocusAsNotification() override { inFocusAsNotification_ = true; }

  // Derived from the stored id, so calling Initialize with an empty string leaves this false, or
  // makes it false again.
  bool initialized() const { return !appId_.empty(); }
  const std::string& appId() const { return appId_; }
  LogLevel logLevel() const { return logLevel_; }
  LogLevel alertLevel() const { return alertLevel_; }
  bool consentRequired() const { return consentRequired_; }
  bool inFocusAsNotification() const { return inFocusAsNotification_; }

 private:
  std::string appId_;
  LogLevel logLevel_ = LogLevel::None;
  LogLevel alertLevel_ = LogLevel::None;
  bool consentRequired_ = false;
  bool inFocusAsNotification_ = false;
};

}  // namespace sdk::push
