#include "services/KestrelLibHandler_Kestrel.h"

#include <spdlog/spdlog.h>

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/store/PrefStore.h"
#include "sdk/Services.h"
#include "services/DeviceServices.h"
#include "services/GameConstants_Kestrel.h"
#include "services/GameDataHandler.h"
#include "services/Localization/LanguageHandler.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"

eng::Ref<KestrelLibHandler_Kestrel> KestrelLibHandler_Kestrel::Instance;

sdk::native::NativeLibrary* KestrelLibHandler_Kestrel::library() const {
  sdk::Services* s = DeviceServices::Of(engine());
  return s ? &s->nativeLibrary() : nullptr;
}

void KestrelLibHandler_Kestrel::Awake() {
  Instance = eng::Ref<KestrelLibHandler_Kestrel>(this);
  sdk::native::NativeLibrary* lib = library();
  if (!lib) return;
  lib->Call("Initilize", {gameObject().name()});
  lib->Call("createNotificationChannel", {"channel name", "channel_description", "channel_id"});
  spdlog::debug("notifications scheduled: \"{}\"", prefs().GetString(GameConstants_Kestrel::NOTIFICATION_IDS, ""));
}

// Back from the store page the update dialog sent the player to: start-up goes on as after "Cancel".
void KestrelLibHandler_Kestrel::OnApplicationPause(bool paused) {
  if (paused || openDialog != NativeDialogType::UPDATEPOPUP) return;
  openDialog = NativeDialogType::NONE;
  if (PluginManager* hub = PluginManager::Instance.get()) hub->OnUpdateVersionCancel();
}

void KestrelLibHandler_Kestrel::OnApplicationQuit() {
  if (GameDataHandler* data = GameDataHandler::Instance.get()) data->CheckInItSave();
}

std::string KestrelLibHandler_Kestrel::ArchitectureToken(std::string_view property) {
  std::string token(property.substr(0, 3));
  for (char& c : token) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return token;
}

std::string KestrelLibHandler_Kestrel::GetArchitecture() {
  sdk::native::NativeLibrary* lib = library();
  return ArchitectureToken(lib ? lib->SystemProperty("os.arch") : std::string());
}

void KestrelLibHandler_Kestrel::ShowAlertDialog(const std::string& message, const std::string& positive,
                                                const std::string& negative, NativeDialogType type) {
  sdk::native::NativeLibrary* lib = library();
  if (!lib) return;
  openDialog = type;
  // The dialog's texts are keyed in the translation table by their English text, as toasts are.
  const auto shown = [](const std::string& text) { return LanguageHandler::Translate(text, text); };
  lib->Call("showAlertDialog", {shown(message), shown(positive), shown(negative)});
}

void KestrelLibHandler_Kestrel::ShowMessage(const std::string& text) {
  if (sdk::native::NativeLibrary* lib = library()) lib->Call("showMessage", {text});
}

void KestrelLibHandler_Kestrel::PrepareExitPage() {
  sdk::native::NativeLibrary* lib = library();
  ServerDataHandler* data = ServerDataHandler::Instance.get();
  PluginManager* hub = PluginManager::Instance.get();
  if (!lib || !data || !data->CommonData || !hub) return;
  const ExitPage& page = data->CommonData->ExitPage;
  lib->Call("showWebView", {hub->isPotraitGame ? page.Portrait_Link : page.Landscape_Link, gameObject().name()});
}

bool KestrelLibHandler_Kestrel::IsAppInstalled(const std::string& package) {
  sdk::native::NativeLibrary* lib = library();
  return lib && lib->CallBool("isAppInstalled", {package});
}

void KestrelLibHandler_Kestrel::AlertCallback(std::string result) {
  const bool yes = result == "yes";
  const NativeDialogType type = openDialog;
  PluginManager* hub = PluginManager::Instance.get();
  switch (type) {
    case NativeDialogType::UPDATEPOPUP:
      // "Update" waits for the player to come back from the store (OnApplicationPause).
      if (yes) {
        if (hub) hub->RateUS();
        return;
      }
      openDialog = NativeDialogType::NONE;
      if (hub) hub->OnUpdateVersionCancel();
      return;
    case NativeDialogType::EXITPAGE:
      if (yes) DeviceServices::Quit(engine());
      break;
    case NativeDialogType::RATEPOPUP:
      if (yes && hub) hub->RateUS();
      if (yes && GameDataHandler::Instance && GameDataHandler::Instance->GameData)
        GameDataHandler::Instance->GameData->isRated = true;
      break;
    case NativeDialogType::SHAREPOPUP:
    case NativeDialogType::PROMOPAGE:
    case NativeDialogType::NONE: break;
  }
  openDialog = NativeDialogType::NONE;
}

void KestrelLibHandler_Kestrel::WebViewCallback(std::string text) {
  PluginManager* hub = PluginManager::Instance.get();
  if (text == "close") {
    OnApplicationQuit();
    DeviceServices::Quit(engine());
  } else if (text == "no") {
    isExitPageOpen = false;
    if (sdk::native::NativeLibrary* lib = library()) lib->Call("hideWebView");
  } else if (text == "rateit") {
    if (hub) hub->RateUS();
  } else if (hub) {
    hub->OpenStoreDetails(text);
  }
}

void KestrelLibHandler_Kestrel::PromoCallback(std::string code) { spdlog::info("promo code \"{}\" entered", code); }

void KestrelLibHandler_Kestrel::OnShareAppNotFound(std::string package) {
  spdlog::info("share target {} is not installed", package);
}

void KestrelLibHandler_Kestrel::Describe(eng::ClassBuilder<KestrelLibHandler_Kestrel>& c) {
  using T = KestrelLibHandler_Kestrel;
  c.Field("openDialog", &T::openDialog)
      .Field("isExitPageOpen", &T::isExitPageOpen)
      .Method("AlertCallback", &T::AlertCallback)
      .Method("WebViewCallback", &T::WebViewCallback)
      .Method("PromoCallback", &T::PromoCallback)
      .Method("OnShareAppNotFound", &T::OnShareAppNotFound);
}
