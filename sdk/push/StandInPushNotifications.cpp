#include "sdk/push/StandInPushNotifications.h"

#include <spdlog/spdlog.h>

namespace sdk::push {

void StandInPushNotifications::Initialize(const std::string& appId) {
  appId_ = appId;
  spdlog::info("sdk: push notifications for {}", appId);
}

}  // namespace sdk::push
