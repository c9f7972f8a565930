#include "sdk/Services.h"

#include "engine/app/Engine.h"
#include "sdk/analytics/LogAnalytics.h"
#include "sdk/gamesservices/StandInGamesServices.h"
#include "sdk/native/StandInNative.h"
#include "sdk/native/StandInNativeLibrary.h"
#include "sdk/push/StandInPushNotifications.h"
#include "sdk/social/StandInSocialLogin.h"

namespace sdk {

// Members are built in the order the header declares them: the queue before the device that posts
// to it, and both before the services that take them.
Services::Services(eng::Engine& engine)
    : device_(answers_),
      engine_(engine),
      ads_(std::make_unique<ads::AdNetworks>(engine, device_)),
      gamesServices_(gamesservices::StandInGamesServices::Create(device_, engine.options().dataDir)),
      native_(std::make_shared<native::StandInNative>(engine, device_)),
      nativeLibrary_(std::make_shared<native::StandInNativeLibrary>(engine, answers_)),
      analytics_(std::make_shared<analytics::LogAnalytics>()),
      facebookLogin_(std::make_shared<social::StandInSocialLogin>(device_, "facebook")),
      twitterLogin_(std::make_shared<social::StandInSocialLogin>(device_, "twitter")),
      push_(std::make_shared<push::StandInPushNotifications>()) {}

// The device stops before the services it answers for; answers still waiting are dropped unrun.
Services::~Services() { device_.Stop(); }

Services* Services::Of(const eng::Engine& engine) { return engine.GetSystem<Services>(); }

void Services::Pump() {
  ads_->Tick(engine_.time().unscaledTime());
  // Blocks the main thread until the worker is idle, so a slow job lengthens the frame.
  device_.Settle();
  answers_.Drain();
}

void InstallServices(eng::Engine& engine) { engine.AddSystem(std::make_unique<Services>(engine)); }

}  // namespace sdk
