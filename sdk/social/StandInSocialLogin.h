#pragma once

#include <memory>
#include <string>

#include "sdk/DeviceThread.h"
#include "sdk/social/SocialLogin.h"

namespace sdk::social {

// The desktop's log-in of a network: accepts (as "Desktop Player") unless told to refuse; the
// answer travels through the device's thread. Counts what it was asked.
class StandInSocialLogin : public SocialLogin {
 public:
  StandInSocialLogin(DeviceThread& device, std::string network) : device_(device), network_(std::move(network)) {}

  void Initialize() override { ++initializations_; }
  void LogIn(LogInHandler done) override;
  void LogOut() override { *loggedIn_ = false; }
  bool IsLoggedIn() const override { return *loggedIn_; }

  void setAccepted(bool accepted) { accepted_ = accepted; }
  void setUserName(std::string name) { userName_ = std::move(name); }
  const std::string& network() const { return network_; }
  int initializations() const { return initializations_; }
  int logIns() const { return logIns_; }

 private:
  DeviceThread& device_;
  std::string network_;
  std::string userName_ = "Desktop Player";
  bool accepted_ = true;
  // Shared with the answers in flight, which may outlive a replaced stand-in.
  std::shared_ptr<bool> loggedIn_ = std::make_shared<bool>(false);
  int initializations_ = 0;
  int logIns_ = 0;
};

}  // namespace sdk::social
