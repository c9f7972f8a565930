/*
 * Keeps the app id it is given and notes it in the debug log.
 */
#include "sdk/push/StandInPushNotifications.h"

#include <spdlog/spdlog.h>

namespace sdk::push {

void StandInPushNotifications::Initialize(const std::string& appId) {
  appId_ = appId;
  spdlog::debug("sdk: push notifications for {}", appId);
}

}  // namespace sdk::push
