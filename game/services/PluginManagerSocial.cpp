// The hub's social operations: toasts and the loading indicator of the native library, the store
// links, sharing, the rate, share and promo dialogs and the page reports.

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/net/Url.h"
#include "services/AnalyticsHandler_Kestrel.h"
#include "services/DeploymentSettings.h"
#include "services/DeviceServices.h"
#include "services/FacebookHandler_Kestrel.h"
#include "services/GameDataHandler.h"
#include "services/KestrelLibHandler_Kestrel.h"
#include "services/Localization/LanguageHandler.h"
#include "services/LinkRules.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"

namespace {

// Null until the base document has been loaded. The pointer leads into the handler's own optional,
// so fetch it again for each operation rather than keeping it across frames.
const BaseData* BaseDocument() {
  const ServerDataHandler* data = ServerDataHandler::Instance.get();
  return data && data->BaseData ? &*data->BaseData : nullptr;
}

// An empty list matches no level: {5, 10} accepts 5 and 10 and refuses 6.
bool Lists(const std::vector<int>& levels, int level) {
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

// Toasts are keyed in the translation table by their English text; the device's toast translates
// by itself.
void PluginManager::ShowToast(std::string msg) {
  // Returning here keeps the message from appearing twice. The text is translated on this branch
  // only, because the device toast below would otherwise look up an already translated text.
  if (KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get())
    return bridge->ShowMessage(LanguageHandler::Translate(msg, msg));
  DeviceServices::ShowToast(engine(), msg);
}

// Without the native library's wrapper there is no substitute indicator, so the call does nothing.
void PluginManager::ShowLoading() {
  if (KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get())
    bridge->Call("showLoading", {"Loading", "Wait"});
}

void PluginManager::DismissLoading() {
  if (KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get()) bridge->Call("dismissLoading");
}

// A value with a "." must be a well-formed package; a publisher name only ever lands escaped
// after the search form.
void PluginManager::MoreGames() {
  const ServerDataHandler* data = ServerDataHandler::Instance.get();
  if (!data || !data->CommonData) return spdlog::info("more games: no documents in this run");
  const std::string& value = data->CommonData->MoreGames;
  // A value such as "Example Games" has no dot and becomes a store search; "com.example.game" has
  // one and goes on to the package check.
  if (value.find('.') == std::string::npos)
    return DeviceServices::OpenStoreLink(engine(),
                                         DeploymentSettings::Load(engine()).storeSearchLink + eng::Url::Escape(value));
  // The value comes from a downloaded document, so its form is checked before it reaches the store
  // link. A refused value is logged and nothing opens.
  if (!LinkRules::IsPackageName(value)) return spdlog::warn("more games: \"{}\" is no package identifier", value);
  OpenStoreDetails(value);
}

void PluginManager::NativeShare(::NativeShare channel) {
  if (KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get()) bridge->NativeSharing(channel);
}

void PluginManager::ShowSharePopUp() {
  const BaseData* base = BaseDocument();
  KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get();
  // The document supplies the message and the wrapper the dialog, so both must be there; otherwise
  // nothing is shown.
  if (base && bridge)
    bridge->ShowAlertDialog(base->SharePopUp.message, "Share", "Cancel", NativeDialogType::SHAREPOPUP);
}

// The form for a finished level: the document's level list decides, then the unconditional
// overload shows the dialog.
void PluginManager::ShowSharePopUp(int levelNumber) {
  const BaseData* base = BaseDocument();
  if (base && Lists(base->SharePopUp.levelNumbers, levelNumber)) ShowSharePopUp();
}

// Makes no check of level, enabled flag or earlier rating. Those belong to the overload with a
// level number, so a direct call asks even a player who has rated.
void PluginManager::ShowRatePopUp() {
  KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get();
  if (BaseDocument() && bridge)
    bridge->ShowAlertDialog("Please Rate this game", "Rate US", "Cancel", NativeDialogType::RATEPOPUP);
}

void PluginManager::ShowRatePopUp(int levelNumber) {
  const BaseData* base = BaseDocument();
  const GameDataHandler* data = GameDataHandler::Instance.get();
  // A missing local record counts as already rated, so the player is not asked while the answer is
  // unknown.
  const bool notRated = data && data->GameData && !data->GameData->isRated;
  // With levels {5, 10}, the rule enabled and the game unrated, level 10 opens the dialog and
  // level 6 does not.
  if (base && base->RatePopUp.isEnabled && Lists(base->RatePopUp.levelNumbers, levelNumber) && notRated)
    ShowRatePopUp();
}

void PluginManager::ShowPromoPage(const std::string& message, const std::string& positive,
                                  const std::string& negative) {
  if (KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get())
    bridge->ShowAlertDialog(message, positive, negative, NativeDialogType::PROMOPAGE);
}

// Each call adds the gift to the stored "TotalScore" through AddCoinsCallBack, so the caller must
// have accepted the code first.
void PluginManager::OnPromoCodeSuccess(int gift) {
  AddCoinsCallBack(gift);
  ShowToast("Promo Code Applied Successfully..!");
}

// Like the other overloads, drops the report when there is no analytics handler, so the ad
// placements can call it unconditionally.
void PluginManager::SetReachedPage(AnalyticsHandler_Kestrel::Page page) {
  if (AnalyticsHandler_Kestrel* a = AnalyticsHandler_Kestrel::Instance.get()) a->SetReachedPage(page);
}

void PluginManager::SetReachedPage(AnalyticsHandler_Kestrel::Page page, int levelNumber) {
  if (AnalyticsHandler_Kestrel* a = AnalyticsHandler_Kestrel::Instance.get()) a->SetReachedPage(page, levelNumber);
}

void PluginManager::SetReachedPage(const std::string& pageName) {
  if (AnalyticsHandler_Kestrel* a = AnalyticsHandler_Kestrel::Instance.get()) a->SetReachedPage(pageName);
}

void PluginManager::SetReachedPage(const std::string& pageName, int levelNumber) {
  if (AnalyticsHandler_Kestrel* a = AnalyticsHandler_Kestrel::Instance.get()) a->SetReachedPage(pageName, levelNumber);
}

void PluginManager::FacebookLogin(SignInType purpose) {
  FacebookHandler_Kestrel* facebook = FacebookHandler_Kestrel::Instance.get();
  if (!facebook) return;
  spdlog::info("social log-in for purpose {}", static_cast<int>(purpose));
  // The answer may come after this call has returned, so the callback holds a Ref instead of a
  // bare this and drops the answer if the hub is gone.
  facebook->Login([hub = eng::Ref<PluginManager>(this)](bool loggedIn, const std::string&) {
    if (hub) hub->OnSignIn(loggedIn);
  });
}
