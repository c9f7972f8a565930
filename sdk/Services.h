#pragma once

#include <memory>

#include "engine/app/EngineSystem.h"
#include "sdk/DeviceThread.h"
#include "sdk/MainQueue.h"
#include "sdk/ads/AdNetworks.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/gamesservices/GamesServices.h"
#include "sdk/native/Native.h"
#include "sdk/native/NativeLibrary.h"
#include "sdk/push/PushNotifications.h"
#include "sdk/social/SocialLogin.h"

namespace eng {
class Engine;
}

namespace sdk {

// The publisher's and the platform's services of one engine: ads, games services, the native
// library and analytics. The desktop stand-ins are there from the start; a port or a test puts its
// own in their place. Answers reach the game only through the main queue, which this system drains
// once per frame just before Update (after the UI's presses).
class Services : public eng::EngineSystem {
 public:
  explicit Services(eng::Engine& engine);
  ~Services() override;
  const char* name() const override { return "sdk"; }

  // The engine's services; null when none were installed.
  static Services* Of(const eng::Engine& engine);

  // The six simulated ad networks (assets/ads.json).
  ads::AdNetworks& ads() { return *ads_; }
  gamesservices::GamesServices& gamesServices() { return *gamesServices_; }
  native::Native& native() { return *native_; }
  // The publisher's native services library (operations by name, answers as named messages).
  native::NativeLibrary& nativeLibrary() { return *nativeLibrary_; }
  analytics::Analytics& analytics() { return *analytics_; }
  // The log-in of the two social networks, and the push-notification client.
  social::SocialLogin& facebookLogin() { return *facebookLogin_; }
  social::SocialLogin& twitterLogin() { return *twitterLogin_; }
  push::PushNotifications& push() { return *push_; }

  // Replacements; answers the old service still owes arrive as usual.
  void setGamesServices(std::shared_ptr<gamesservices::GamesServices> service) { gamesServices_ = std::move(service); }
  void setNative(std::shared_ptr<native::Native> service) { native_ = std::move(service); }
  void setNativeLibrary(std::shared_ptr<native::NativeLibrary> service) { nativeLibrary_ = std::move(service); }
  void setAnalytics(std::shared_ptr<analytics::Analytics> service) { analytics_ = std::move(service); }
  void setFacebookLogin(std::shared_ptr<social::SocialLogin> service) { facebookLogin_ = std::move(service); }
  void setTwitterLogin(std::shared_ptr<social::SocialLogin> service) { twitterLogin_ = std::move(service); }
  void setPush(std::shared_ptr<push::PushNotifications> service) { push_ = std::move(service); }

  MainQueue& answers() { return answers_; }
  DeviceThread& device() { return device_; }

  // Hands the ad requests that are due to the device, lets it finish what was asked before this
  // point, then runs the answers: an answer to a request made in one frame arrives in the next,
  // however busy the machine. Once per frame.
  void Pump();
  void OnPreUpdate() override { Pump(); }

 private:
  MainQueue answers_;
  DeviceThread device_;
  eng::Engine& engine_;
  std::unique_ptr<ads::AdNetworks> ads_;
  std::shared_ptr<gamesservices::GamesServices> gamesServices_;
  std::shared_ptr<native::Native> native_;
  std::shared_ptr<native::NativeLibrary> nativeLibrary_;
  std::shared_ptr<analytics::Analytics> analytics_;
  std::shared_ptr<social::SocialLogin> facebookLogin_;
  std::shared_ptr<social::SocialLogin> twitterLogin_;
  std::shared_ptr<push::PushNotifications> push_;
};

// Adds the services, with the desktop stand-ins, to the engine.
void InstallServices(eng::Engine& engine);

}  // namespace sdk
