/*
 * Sends named operations to the native library and turns its answers back into game actions.
 * Dialogs are asynchronous: ShowAlertDialog records which question is open, and AlertCallback
 * reads that record to decide what "yes" means, so one question can be pending at a time. The exit
 * page works in steps: PrepareExitPage loads it and marks it ready, the back key shows or hides
 * it, and WebViewCallback acts on the text it sends. Links from the shared document and package
 * names from the page must pass LinkRules before they are used.
 */
#include "services/KestrelLibHandler_Kestrel.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "sdk/Services.h"
#include "services/DeviceServices.h"
#include "services/GameConstants_Kestrel.h"
#include "services/DeploymentSettings.h"
#include "services/GameDataHandler.h"
#include "services/Localization/LanguageHandler.h"
#include "services/LinkRules.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"

eng::Ref<KestrelLibHandler_Kestrel> KestrelLibHandler_Kestrel::Instance;

namespace {

// Ties a share channel to the app that serves it, so that sharing and the "not installed" toast
// look up the same row.
struct ShareTarget {
  ::NativeShare channel;
  const char* package;
  const char* missing;  // the toast when the app is not installed
  // A pointer to a member and not a text, so the table stays constant while the link is read from
  // the document loaded at the time of sharing.
  std::string Share::*link;
};
// COMMON has no row because NativeSharing handles it before the lookup.
const ShareTarget kShareTargets[] = {
    {::NativeShare::FACEBOOK, "com.facebook.katana", "Facebook App Not Installed", &Share::FacebookShare},
    {::NativeShare::TWITTER, "com.twitter.android", "Twitter App Not Installed", &Share::TwitterShare},
    {::NativeShare::WHATSAPP, "com.whatsapp", "WhatsApp  Not Installed", &Share::WhatsAppShare},
    {::NativeShare::INSTAGRAM, "com.instagram.android", "Instagram App Not Installed", &Share::FacebookShare},
};

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // The size test must come first: std::equal with three iterators reads as many characters from
  // `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, hence the casts to unsigned char.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Points into the data handler's document and is not owned; null until the documents are there.
const BaseData* Documents() {
  const ServerDataHandler* data = ServerDataHandler::Instance.get();
  return data && data->BaseData ? &*data->BaseData : nullptr;
}

}  // namespace

sdk::native::NativeLibrary* KestrelLibHandler_Kestrel::library() const {
  sdk::Services* s = DeviceServices::Of(engine());
  return s ? &s->nativeLibrary() : nullptr;
}

void KestrelLibHandler_Kestrel::Awake() {
  Instance = eng::Ref<KestrelLibHandler_Kestrel>(this);
  sdk::native::NativeLibrary* lib = library();
  if (!lib) return;
  // The object's own name goes along so that the library knows where to send its answers.
  lib->Call("Initilize", {gameObject().name()});
  lib->Call("createNotificationChannel", {"channel name", "channel_description", "channel_id"});
  spdlog::debug("notifications scheduled: \"{}\"", prefs().GetString(GameConstants_Kestrel::NOTIFICATION_IDS, ""));
}

void KestrelLibHandler_Kestrel::Update() {
  if (input().BackKeyDown()) OnBackKey();
}

void KestrelLibHandler_Kestrel::OnBackKey() {
  const PluginManager* hub = PluginManager::Instance.get();
  // The exit page needs both a connection and an earlier successful PrepareExitPage; if either is
  // lacking, the native dialog asks instead.
  if (!hub || !hub->isInternetAvailable || !isExitPagePrepared)
    return ShowAlertDialog("Do you want to exit?", "Yes", "No", NativeDialogType::EXITPAGE);
  // Tested before the scene, so a page that is already open can be closed in any scene.
  if (isExitPageOpen) {
    isExitPageOpen = false;
    return Call("hideWebView");
  }
  const std::string scene = scenes().GetActiveScene().name;
  // In these two scenes the key opens no exit page, though the dialog above can still appear
  // there.
  if (scene == "SampleScene" || scene == "BaseScene") return;
  isExitPageOpen = true;
  Call("showWebView");
}

// Back from the store page the update dialog sent the player to: start-up goes on as after "Cancel".
void KestrelLibHandler_Kestrel::OnApplicationPause(bool paused) {
  // Acts only on the return to the game while the update question is still marked open.
  // AlertCallback leaves that mark in place after "yes" for this purpose.
  if (paused || openDialog != NativeDialogType::UPDATEPOPUP) return;
  // Cleared before the hub is called, so that a later resume does not continue the start-up again
  // and a dialog opened by the hub keeps its own mark.
  openDialog = NativeDialogType::NONE;
  if (PluginManager* hub = PluginManager::Instance.get()) hub->OnUpdateVersionCancel();
}

void KestrelLibHandler_Kestrel::OnApplicationQuit() {
  if (GameDataHandler* data = GameDataHandler::Instance.get()) data->CheckInItSave();
}

std::string KestrelLibHandler_Kestrel::ArchitectureToken(std::string_view property) {
  // substr stops at the end of the text, so a shorter property gives a shorter token and an empty
  // one gives an empty token.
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
  // Recorded before the call goes out, so that the answer finds the right question. Without the
  // library the mark is left alone, since no answer would ever clear it.
  openDialog = type;
  // The dialog's texts are keyed in the translation table by their English text, as toasts are.
  const auto shown = [](const std::string& text) { return LanguageHandler::Translate(text, text); };
  lib->Call("showAlertDialog", {shown(message), shown(positive), shown(negative)});
}

void KestrelLibHandler_Kestrel::ShowMessage(const std::string& text) { Call("showMessage", {text}); }

void KestrelLibHandler_Kestrel::Call(const std::string& operation, const std::vector<std::string>& args) {
  if (sdk::native::NativeLibrary* lib = library()) lib->Call(operation, args);
}

// Needs the library, the shared document and the hub. If one is absent it returns quietly with the
// page unprepared, and can be called again later.
void KestrelLibHandler_Kestrel::PrepareExitPage() {
  sdk::native::NativeLibrary* lib = library();
  ServerDataHandler* data = ServerDataHandler::Instance.get();
  PluginManager* hub = PluginManager::Instance.get();
  if (!lib || !data || !data->CommonData || !hub) return;
  const ExitPage& page = data->CommonData->ExitPage;
  const std::string& link = hub->isPotraitGame ? page.Portrait_Link : page.Landscape_Link;
  if (!LinkRules::IsWebLink(link)) return spdlog::warn("exit page \"{}\" is not an http or https address", link);
  // This call carries the address and the name of the answering object; OnBackKey later uses the
  // same operation without arguments to show the page.
  lib->Call("showWebView", {link, gameObject().name()});
  isExitPagePrepared = true;
}

void KestrelLibHandler_Kestrel::NativeSharing(::NativeShare channel) {
  PluginManager* hub = PluginManager::Instance.get();
  if (!hub || !hub->isInternetAvailable) return ShowMessage("Internet Not Available");
  if (channel == ::NativeShare::COMMON) {
    const DeploymentSettings settings = DeploymentSettings::Load(engine());
    return Call("nativeIntentShare", {settings.storeDetailsLink + settings.packageName});
  }
  const BaseData* documents = Documents();
  for (const ShareTarget& t : kShareTargets) {
    // Without documents each row is skipped, so the share ends with no message.
    if (t.channel != channel || !documents) continue;
    const std::string& link = documents->Share.*t.link;
    if (!LinkRules::IsWebLink(link)) return spdlog::warn("share link \"{}\" is not an http or https address", link);
    return Call("nativeShare", {link, t.package});
  }
}

bool KestrelLibHandler_Kestrel::IsAppInstalled(const std::string& package) {
  sdk::native::NativeLibrary* lib = library();
  return lib && lib->CallBool("isAppInstalled", {package});
}

void KestrelLibHandler_Kestrel::AlertCallback(std::string result) {
  // Any answer other than exactly "yes" counts as a refusal.
  const bool yes = result == "yes";
  const NativeDialogType type = openDialog;
  PluginManager* hub = PluginManager::Instance.get();
  switch (type) {
    case NativeDialogType::UPDATEPOPUP:
      // "Update" waits for the player to come back from the store (OnApplicationPause).
      if (yes) {
        if (hub) hub->RateUS();
        // Returns with the dialog still marked open, unlike the cases that break and reach the
        // reset at the end.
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
      // The rating is remembered only when the local record is loaded; the store page is opened
      // either way.
      if (yes && GameDataHandler::Instance && GameDataHandler::Instance->GameData)
        GameDataHandler::Instance->GameData->isRated = true;
      break;
    case NativeDialogType::SHAREPOPUP:
      if (yes && hub) hub->NativeShare(::NativeShare::COMMON);
      break;
    case NativeDialogType::PROMOPAGE:
    case NativeDialogType::NONE: break;
  }
  openDialog = NativeDialogType::NONE;
}

// The fixed words are tested first, and any other text must be a package identifier to open. The
// two cannot collide, since an identifier needs a dot and none of the words has one.
void KestrelLibHandler_Kestrel::WebViewCallback(std::string text) {
  PluginManager* hub = PluginManager::Instance.get();
  if (text == "close") {
    // Saves the check-in data before the quit is requested.
    OnApplicationQuit();
    DeviceServices::Quit(engine());
  } else if (text == "no") {
    // The flag must follow the page: if it stayed true, the next back key would hide a hidden page
    // and not show it.
    isExitPageOpen = false;
    if (sdk::native::NativeLibrary* lib = library()) lib->Call("hideWebView");
  } else if (text == "rateit") {
    if (hub) hub->RateUS();
  } else if (!LinkRules::IsPackageName(text)) {
    spdlog::warn("exit page sent \"{}\", which is no package identifier", text);
  } else if (hub) {
    hub->OpenStoreDetails(text);
  }
}

// One toast per answer: the success toast is OnPromoCodeSuccess's.
void KestrelLibHandler_Kestrel::PromoCallback(std::string code) {
  PluginManager* hub = PluginManager::Instance.get();
  const BaseData* documents = Documents();
  if (!hub || !hub->isInternetAvailable || !documents) return ShowMessage("Internet Not available");
  const Promo& promo = documents->Promo;
  // An empty code in the document means that none is on offer. Without that test an empty entry by
  // the player would match it. Case does not matter, so "save10" matches "SAVE10".
  if (promo.PromoCode.empty() || !SameIgnoringCase(code, promo.PromoCode)) return ShowMessage("Invalid PromoCode");
  GameDataHandler* data = GameDataHandler::Instance.get();
  // Checked before anything is granted, because without a record the one-time use could not be
  // remembered.
  if (!data || !data->GameData) return spdlog::warn("promo code: no local record to keep it in");
  if (data->GameData->isPromoCodeApplied) return ShowMessage("Promo Code is valid for one time..!");
  // Set before the coins are given, so that a repeated answer finds the code already used.
  data->GameData->isPromoCodeApplied = true;
  hub->OnPromoCodeSuccess(promo.PromoCoins);
}

// Compares the text of the package names; a package outside the table shows no toast.
void KestrelLibHandler_Kestrel::OnShareAppNotFound(std::string package) {
  for (const ShareTarget& t : kShareTargets)
    if (package == t.package) return ShowMessage(t.missing);
}

void KestrelLibHandler_Kestrel::Describe(eng::ClassBuilder<KestrelLibHandler_Kestrel>& c) {
  using T = KestrelLibHandler_Kestrel;
  c.Field("openDialog", &T::openDialog)
      .Field("isExitPageOpen", &T::isExitPageOpen)
      .Field("isExitPagePrepared", &T::isExitPagePrepared)
      .Method("AlertCallback", &T::AlertCallback)
      .Method("WebViewCallback", &T::WebViewCallback)
      .Method("PromoCallback", &T::PromoCallback)
      .Method("OnShareAppNotFound", &T::OnShareAppNotFound);
}
