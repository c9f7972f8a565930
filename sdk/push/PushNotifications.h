#pragma once

#include <string>

namespace sdk::push {

// The push-notification service's client.
class PushNotifications {
 public:
  enum class LogLevel { None, Verbose };

  virtual ~PushNotifications() = default;
  // Log levels to the log and as on-screen alerts.
  virtual void SetLogLevel(LogLevel log, LogLevel alerts) = 0;
  virtual void SetRequiresUserPrivacyConsent(bool required) = 0;
  virtual void Initialize(const std::string& appId) = 0;
  // Notifications arriving while the game is in front show as ordinary notifications.
  virtual void ShowInFocusAsNotification() = 0;
};

}  // namespace sdk::push
