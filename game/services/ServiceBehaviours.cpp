#include "services/ServiceBehaviours.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/GameDataHandler.h"
#include "services/GooglePlayGamesHandler.h"
#include "services/InternetHandler.h"
#include "services/KestrelLibHandler_Kestrel.h"
#include "services/Localization/LanguageInstaller.h"
#include "services/MainThread.h"
#include "services/MenuAdHandler_Kestrel.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "services/TrackInstallsHandler.h"

void RegisterServiceBehaviours(eng::TypeRegistry& r) {
  r.Add<PluginManager>("PluginManager");
  r.Add<InternetHandler>("InternetHandler");
  r.Add<MainThread>("MainThread");
  r.Add<ServerDataHandler>("ServerDataHandler");
  r.Add<TrackInstallsHandler>("TrackInstallsHandler");
  r.Add<GameDataHandler>("GameDataHandler");
  r.Add<GooglePlayGamesHandler>("GooglePlayGamesHandler");
  r.Add<KestrelLibHandler_Kestrel>("KestrelLibHandler_Kestrel");
  r.Add<MenuAdHandler_Kestrel>("MenuAdHandler_Kestrel");
  LanguageInstaller::Register(r);
}
