/*
 * Keeps the cached house ad picture current and tells the hub when the check is over. Initialize
 * starts a coroutine that compares the stored package and day with the shared document; a stale or
 * missing record leads to DownLoadAd, which picks the link for the orientation and starts the
 * fetch. The store keys are written only after the file has been replaced, so a failed download
 * does not count as today's.
 */
#include "services/KestrelAdHandler_Kestrel.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "engine/app/Engine.h"
#include "engine/net/Http.h"
#include "engine/store/PrefStore.h"
#include "services/GameConstants_Kestrel.h"
#include "services/LinkRules.h"
#include "services/MainThread.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "services/TextFile.h"

eng::Ref<KestrelAdHandler_Kestrel> KestrelAdHandler_Kestrel::Instance;

namespace {

// Turns the calendar fields into a count of seconds, so that a difference is right across month
// and year ends. No time zone is applied, so both sides of a comparison must be the same kind of
// time.
std::chrono::sys_seconds SecondsOf(const DateTime& t) {
  using namespace std::chrono;
  const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} / static_cast<unsigned>(t.day)};
  return day + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

// Points into the shared document and is not owned; null until the document has arrived.
const Kestrel* HouseAd() {
  const ServerDataHandler* data = ServerDataHandler::Instance.get();
  return data && data->CommonData ? &data->CommonData->MenuAd.KestrelAd : nullptr;
}

DateTime Now() {
  const PluginManager* hub = PluginManager::Instance.get();
  return hub ? hub->CurrentDateTime() : DateTime::LocalNow();
}

}  // namespace

void KestrelAdHandler_Kestrel::Awake() { Instance = eng::Ref<KestrelAdHandler_Kestrel>(this); }

std::filesystem::path KestrelAdHandler_Kestrel::CachePath(const eng::Engine& engine) {
  return engine.options().dataDir / (std::string(GameConstants_Kestrel::KestrelAd) + ".jpg");
}

// With a stored midnight, 23:59:59 of the same day is 86399 seconds later and gives false; the
// next midnight is 86400 and gives true. A clock set back before the stored day gives a negative
// difference, which also counts as not passed.
bool KestrelAdHandler_Kestrel::ADayHasPassed(const std::string& stored, const DateTime& now) {
  const std::optional<DateTime> day = DateTime::FromText(stored);
  return !day || SecondsOf(now) - SecondsOf(*day) >= std::chrono::hours(24);
}

void KestrelAdHandler_Kestrel::Initialize() { StartCoroutine(DailyCheck(), "Initialize"); }

eng::Routine KestrelAdHandler_Kestrel::DailyCheck() {
  const Kestrel* ad = HouseAd();
  const eng::PrefStore& store = prefs();
  // A changed package makes this false, which forces a download even when the last one was made
  // today.
  const bool samePackage = ad && store.HasKey(GameConstants_Kestrel::PreviousAdPkg) &&
                           store.GetString(GameConstants_Kestrel::PreviousAdPkg) == ad->PackageName;
  if (samePackage && store.HasKey(GameConstants_Kestrel::MENUAD_DOWNLOADED) &&
      !ADayHasPassed(store.GetString(GameConstants_Kestrel::MENUAD_DOWNLOADED), Now())) {
    spdlog::info("house ad: the picture of {} is from today", ad->PackageName);
    Done();
  } else {
    DownLoadAd();
  }
  // This is the only coroutine keyword in the body; without it the function would not be a
  // coroutine and would have no routine to return.
  co_await eng::NextFrame();
}

// What the document names is checked before anything is fetched or stored under its name.
void KestrelAdHandler_Kestrel::DownLoadAd() {
  const PluginManager* hub = PluginManager::Instance.get();
  const Kestrel* ad = HouseAd();
  // Done is still called here because the hub waits for an answer, not for a picture.
  if (!hub || !hub->isInternetAvailable || !ad) return Done();
  const std::string& link = hub->isPotraitGame ? ad->Portrait_Link : ad->Landscape_Link;
  if (!LinkRules::IsPackageName(ad->PackageName) || !LinkRules::IsWebLink(link)) {
    spdlog::warn("house ad: refused package \"{}\" or link \"{}\"", ad->PackageName, link);
    return Done();
  }
  StartCoroutine(Download(link, ad->PackageName), "DownLoadAd");
}

// Link and package are taken by value because the coroutine outlives the call that starts it, and
// references into the document might not stay valid over the frames it waits.
eng::Routine KestrelAdHandler_Kestrel::Download(std::string link, std::string package) {
  eng::Http* http = eng::Http::Of(engine());
  if (!http) {
    Done();
    co_return;
  }
  const auto request = http->Get(link);
  while (!request->isDone()) co_await eng::NextFrame();
  const eng::HttpResponse response = request->response();
  // The callback may run after this coroutine has ended, so it owns copies of the response and
  // package, and holds a Ref that can be tested in case the component is gone.
  MainThread::Call([self = eng::Ref<KestrelAdHandler_Kestrel>(this), response, package] {
    if (!self) return;
    if (!response.ok()) {
      spdlog::info("house ad: download failed ({}); the keys stay as they were", response.error);
    } else if (TextFile::Replace(CachePath(self->engine()), response.body)) {
      // Only the date is stored, so the picture ages from midnight and not from the download: one
      // fetched at 18:00 is a day old 6 hours later.
      const DateTime now = Now();
      self->prefs().SetString(GameConstants_Kestrel::MENUAD_DOWNLOADED,
                              DateTime{now.year, now.month, now.day}.ToText());
      self->prefs().SetString(GameConstants_Kestrel::PreviousAdPkg, package);
    }
    self->Done();
  });
}

void KestrelAdHandler_Kestrel::Done() {
  isIntialized = true;
  if (PluginManager* hub = PluginManager::Instance.get()) hub->OnKestrelAdLoaded();
}

void KestrelAdHandler_Kestrel::Describe(eng::ClassBuilder<KestrelAdHandler_Kestrel>& c) {
  using T = KestrelAdHandler_Kestrel;
  c.Field("isIntialized", &T::isIntialized).Method("Initialize", &T::Initialize).Method("DownLoadAd", &T::DownLoadAd);
}
