#include "services/InternetHandler.h"

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "services/DeploymentSettings.h"
#include "services/GameConstants_Kestrel.h"

eng::Ref<InternetHandler> InternetHandler::Instance;

void InternetHandler::Awake() { Instance = eng::Ref<InternetHandler>(this); }

void InternetHandler::CheckInternetConnection(std::function<void(bool)> callback) {
  StartCoroutine(Check(std::move(callback)), "CheckInternetConnection");
}

eng::Routine InternetHandler::Check(std::function<void(bool)> callback) {
  const DeploymentSettings settings = DeploymentSettings::Load(engine());
  eng::Http* http = eng::Http::Of(engine());
  if (settings.offline() || !http) {
    spdlog::info("connectivity: {}", settings.offline() ? "offline by request" : "no HTTP service");
    callback(false);
    co_return;
  }
  const auto request = http->Get(GameConstants_Kestrel::PingUrl(settings.publisher));
  while (!request->isDone()) {
    if (timer > timeOut) {
      failed = true;
      break;
    }
    timer += time().deltaTime();
    co_await eng::NextFrame();
  }
  const bool connected = request->isDone() && request->response().ok() && !failed;
  if (!request->isDone()) request->Dispose();
  else if (!connected) spdlog::info("connectivity: {}", request->response().error);
  spdlog::info("connectivity: {}", connected ? "online" : "offline");
  callback(connected);
}

void InternetHandler::Describe(eng::ClassBuilder<InternetHandler>& c) {
  using T = InternetHandler;
  c.Field("timeOut", &T::timeOut).Field("timer", &T::timer).Field("failed", &T::failed);
}
