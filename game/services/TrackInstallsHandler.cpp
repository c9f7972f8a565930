/*
 * Sends the install count request in a coroutine, so the game keeps running while it waits. A
 * stored key decides whether the request is needed, and only a good response writes that key.
 * Whatever the outcome, the coroutine ends by raising isDone.
 */
#include "services/TrackInstallsHandler.h"

#include <spdlog/spdlog.h>

#include "engine/net/Http.h"
#include "engine/store/PrefStore.h"
#include "services/DeploymentSettings.h"
#include "services/GameConstants_Kestrel.h"
#include "services/InternetHandler.h"

eng::Ref<TrackInstallsHandler> TrackInstallsHandler::Instance;

void TrackInstallsHandler::Awake() { Instance = eng::Ref<TrackInstallsHandler>(this); }

void TrackInstallsHandler::StartCounting() { StartCoroutine(CountInstall(), "CountInstall"); }

eng::Routine TrackInstallsHandler::CountInstall() {
  eng::Http* http = eng::Http::Of(engine());
  const DeploymentSettings settings = DeploymentSettings::Load(engine());
  // Only the presence of the key counts, not its text. An offline deployment or a missing HTTP
  // service skips the request and leaves the key unwritten.
  if (!prefs().HasKey(GameConstants_Kestrel::INSTALLCOUNT_INCREASE) && http && !settings.offline()) {
    const auto request = http->Get(GameConstants_Kestrel::InstallCountUrl(settings.publisher, settings.packageName));
    while (!request->isDone()) co_await eng::NextFrame();
    if (request->response().ok())
      prefs().SetString(GameConstants_Kestrel::INSTALLCOUNT_INCREASE, "Increased");
    else
      InternetHandler::ReportTrouble("install count: " + request->response().error + "; tried again at the next start");
  }
  // Means the attempt is over, not that it succeeded: a skipped or failed request gets here too.
  isDone = true;
}

void TrackInstallsHandler::Describe(eng::ClassBuilder<TrackInstallsHandler>& c) {
  c.Field("isDone", &TrackInstallsHandler::isDone);
}
