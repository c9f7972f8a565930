/*
 * Ties the behaviour classes of the services layer to the type names that scene data can use for
 * them. One function does all the work: it is handed the registry and adds one entry after
 * another, keeping no state of its own. The localization entry is the exception, because that
 * class is given the registry and registers itself. A scene that names one of these types needs
 * this function to have run on the registry first.
 */
#include "services/ServiceBehaviours.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/PlatformAdsHandler_Kestrel.h"
#include "services/AdmobHandler_Kestrel.h"
#include "services/VungleAdHandler_Kestrel.h"
#include "services/IronSourceHandler.h"
#include "services/FacebookAdsHandler.h"
#include "services/AppLovinAdsHandler.h"
#include "services/AnalyticsHandler_Kestrel.h"
#include "services/FacebookHandler_Kestrel.h"
#include "services/GameDataHandler.h"
#include "services/GooglePlayGamesHandler.h"
#include "services/InternetHandler.h"
#include "services/KestrelAdHandler_Kestrel.h"
#include "services/KestrelLibHandler_Kestrel.h"
#include "services/Localization/LanguageInstaller.h"
#include "services/LocalNotificationHandler_Kestrel.h"
#include "services/LoginHandler.h"
#include "services/LoginSceneCalls.h"
#include "services/MainThread.h"
#include "services/MenuAdHandler_Kestrel.h"
#include "services/OneSignalHandler_Kestrel.h"
#include "services/PluginManager.h"
#include "services/RatePopHandler.h"
#include "services/RatePopUp_Kestrel.h"
#include "services/ServerDataHandler.h"
#include "services/TrackInstallsHandler.h"
#include "services/TwitterHandler.h"

// A new behaviour needs both its include above and an entry here. The name is a separate literal,
// so renaming a class does not change what scenes must write; change the two together.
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
  // What gets added here, and under which names, is decided inside LanguageInstaller, so look
  // there too when searching for a registered name.
  LanguageInstaller::Register(r);
  r.Add<PlatformAdsHandler_Kestrel>("PlatformAdsHandler_Kestrel");
  r.Add<AdmobHandler_Kestrel>("AdmobHandler_Kestrel");
  r.Add<VungleAdHandler_Kestrel>("VungleAdHandler_Kestrel");
  r.Add<IronSourceHandler>("IronSourceHandler");
  r.Add<FacebookAdsHandler>("FacebookAdsHandler");
  r.Add<AppLovinAdsHandler>("AppLovinAdsHandler");
  r.Add<KestrelAdHandler_Kestrel>("KestrelAdHandler_Kestrel");
  r.Add<AnalyticsHandler_Kestrel>("AnalyticsHandler_Kestrel");
  r.Add<LocalNotificationHandler_Kestrel>("LocalNotificationHandler_Kestrel");
  r.Add<RatePopUp_Kestrel>("RatePopUp_Kestrel");
  r.Add<RatePopHandler>("RatePopHandler");
  r.Add<FacebookHandler_Kestrel>("FacebookHandler_Kestrel");
  r.Add<TwitterHandler>("TwitterHandler");
  r.Add<LoginHandler>("LoginHandler");
  r.Add<LoginSceneCalls>("LoginSceneCalls");
  r.Add<OneSignalHandler_Kestrel>("OneSignalHandler_Kestrel");
}
