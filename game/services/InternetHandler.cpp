/*
 * Finds out whether the game is online by polling one HTTP request from a coroutine, frame by
 * frame, and hands the result to the caller's callback. Settings that ask for offline play, or an
 * engine without an HTTP service, answer false before any request is made. The logging helper is
 * static but keeps its once-only flag on the registered instance, so a caller needs no object of
 * its own.
 */
#include "services/InternetHandler.h"

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "services/DeploymentSettings.h"
#include "services/GameConstants_Kestrel.h"
#include "services/StartUpLimits.h"

eng::Ref<InternetHandler> InternetHandler::Instance;

void InternetHandler::Awake() { Instance = eng::Ref<InternetHandler>(this); }

void InternetHandler::ReportTrouble(const std::string& line) {
  InternetHandler* self = Instance.get();
  // Without a registered instance there is no flag to remember the first line, so each line goes
  // out at info level.
  if (self && self->troubleReported_) return spdlog::debug("{}", line);
  if (self) self->troubleReported_ = true;
  spdlog::info("{}", line);
}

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
  const auto request = http->Get(GameConstants_Kestrel::PingUrl(settings.publisher), StartUpLimits::Request());
  while (!request->isDone()) {
    // The comparison is strict. From a timer of 0, the default limit of 10 and steady frames of
    // 0.5 s, the sum is exactly 10 after 20 waits and the loop goes on; after 21 waits it is 10.5
    // and the loop ends.
    if (timer > timeOut) {
      failed = true;
      break;
    }
    timer += time().deltaTime();
    co_await eng::NextFrame();
  }
  const bool connected = request->isDone() && request->response().ok() && !failed;
  const std::string why = !request->isDone() ? "no answer in time" : request->response().error;
  // Only a request that was given up on is disposed; a finished one has already delivered its
  // response.
  if (!request->isDone()) request->Dispose();
  if (connected)
    spdlog::info("connectivity: online");
  else
    ReportTrouble("connectivity: offline (" + why + ")");
  callback(connected);
}

void InternetHandler::Describe(eng::ClassBuilder<InternetHandler>& c) {
  using T = InternetHandler;
  c.Field("timeOut", &T::timeOut).Field("timer", &T::timer).Field("failed", &T::failed);
}
