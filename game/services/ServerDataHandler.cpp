/*
 * Fetches the common and base documents and leaves a usable record of each, whatever the network
 * does. LoadServerData starts both requests, waits for them frame by frame and passes each to
 * Read, which falls back from the response to the shipped copy and then to the record's defaults.
 * Only then is the handler marked ready and the hub told to go on.
 */
#include "services/ServerDataHandler.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/net/Http.h"
#include "services/DeploymentSettings.h"
#include "services/InternetHandler.h"
#include "services/KestrelLibHandler_Kestrel.h"
#include "services/PluginManager.h"
#include "services/RecordCodec.h"
#include "services/RecordJson.h"
#include "services/StartUpLimits.h"
#include "services/TextFile.h"

eng::Ref<ServerDataHandler> ServerDataHandler::Instance;

void ServerDataHandler::Awake() {
  Instance = eng::Ref<ServerDataHandler>(this);
  const DeploymentSettings settings = DeploymentSettings::Load(engine());
  // A name already set, for example by the scene, wins over the deployment settings.
  if (CommomDataFileName.empty()) CommomDataFileName = settings.CommomDataFileName;
  if (BaseDataFileName.empty()) BaseDataFileName = settings.BaseDataFileName;
}

std::string ServerDataHandler::FallbackText(const std::string& name) const {
  const DeploymentSettings settings = DeploymentSettings::Load(engine());
  return TextFile::Read(engine().options().assetsDir / settings.fallbackFolder / (name + ".txt"));
}

// Null when the engine has no HTTP service; the waiting loops and Read both accept that.
std::shared_ptr<eng::WebRequest> ServerDataHandler::Request(const std::string& url) const {
  eng::Http* http = eng::Http::Of(engine());
  return http ? http->Get(url, StartUpLimits::Request()) : nullptr;
}

template <class Record>
std::optional<Record> ServerDataHandler::Read(const std::shared_ptr<eng::WebRequest>& request,
                                              const std::string& fallbackName) const {
  // Holds the reason for the latest failure. It starts with the null-request case and is replaced
  // by a response error or a parse error.
  std::string why = "no HTTP service";
  if (request && request->response().ok()) {
    if (auto record = RecordJson::Parse<Record>(request->response().body, &why)) return record;
  } else if (request) {
    why = request->response().error;
  }
  InternetHandler::ReportTrouble(fmt::format("{}: {}; using the shipped copy {}", request ? request->url() : "document",
                                             why, fallbackName));
  // Reached after a missing service, a failed response or a body that does not parse. The shipped
  // text passes the same parser and limits.
  if (auto record = RecordJson::Parse<Record>(FallbackText(fallbackName), &why)) return record;
  spdlog::warn("shipped copy {}: {}; using the defaults", fallbackName, why);
  // The result therefore always holds a record, which LoadServerData relies on when it
  // dereferences BaseData.
  return Record{};
}

eng::Routine ServerDataHandler::LoadServerData() {
  PluginManager* hub = PluginManager::Instance.get();
  // Both are asked for at once, so a slow server costs one wait, not two.
  const auto common = Request(hub ? hub->CommonDataURL : std::string());
  const auto base = Request(hub ? hub->BaseDataURL : std::string());
  while (common && !common->isDone()) co_await eng::NextFrame();
  CommonData = Read<::CommonData>(common, CommomDataFileName);
  while (base && !base->isDone()) co_await eng::NextFrame();
  BaseData = Read<::BaseData>(base, BaseDataFileName);
  co_await eng::NextFrame();
  if (KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get()) bridge->PrepareExitPage();
  isInitilized = true;
  // The hub is looked up again because frames have passed since the first lookup and it may have
  // gone.
  if ((hub = PluginManager::Instance.get())) {
    // Set before OnServerDataLoaded, as is isInitilized, so whatever that call starts already sees
    // both values.
    hub->lastShown = BaseData->AdsDelay.AdToAdDelay;
    hub->OnServerDataLoaded();
  }
}

void ServerDataHandler::Describe(eng::ClassBuilder<ServerDataHandler>& c) {
  using T = ServerDataHandler;
  c.Field("CommonData", &T::CommonData)
      .Field("BaseData", &T::BaseData)
      .Field("isInitilized", &T::isInitilized)
      .Field("CommomDataFileName", &T::CommomDataFileName)
      .Field("BaseDataFileName", &T::BaseDataFileName);
}
