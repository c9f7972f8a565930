/*
 * Schedules a reminder when the game is paused and cancels the listed ones when it resumes.
 * Schedule and CancelAll share no member: the identifiers travel between them as one text in the
 * preference store, and each new one is appended to it.
 */
#include "services/LocalNotificationHandler_Kestrel.h"

#include "engine/core/Random.h"
#include "engine/store/PrefStore.h"
#include "services/GameConstants_Kestrel.h"
#include "services/KestrelLibHandler_Kestrel.h"

void LocalNotificationHandler_Kestrel::OnApplicationPause(bool paused) {
  if (paused)
    Schedule();
  else
    CancelAll();
}

// The identifiers are kept joined by "#".
void LocalNotificationHandler_Kestrel::Schedule() {
  KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get();
  // Returns before an identifier is drawn, so the list never gains one that was not sent to the
  // library.
  if (!bridge) return;
  const std::string id = std::to_string(random().Range(1, 1 << 30));
  bridge->Call("SetNotification", {id, title, message, kDelayMs, "icon_small", "icon_large", "channel_id"});
  const std::string ids = prefs().GetString(GameConstants_Kestrel::NOTIFICATION_IDS, "");
  prefs().SetString(GameConstants_Kestrel::NOTIFICATION_IDS, ids.empty() ? id : ids + "#" + id);
}

void LocalNotificationHandler_Kestrel::CancelAll() {
  KestrelLibHandler_Kestrel* bridge = KestrelLibHandler_Kestrel::Instance.get();
  const std::string ids = prefs().GetString(GameConstants_Kestrel::NOTIFICATION_IDS, "");
  for (std::size_t start = 0; bridge && start < ids.size();) {
    // For "12#7" the first pass takes 0 to 2, "12", and goes on from 3; there find returns npos,
    // which min lowers to the size 4, giving "7". The start is then 5 and the loop ends.
    const std::size_t end = std::min(ids.find('#', start), ids.size());
    // An empty piece between two separators is skipped.
    if (end > start) bridge->Call("CancelNotification", {ids.substr(start, end - start)});
    start = end + 1;
  }
  prefs().SetString(GameConstants_Kestrel::NOTIFICATION_IDS, "");
}

void LocalNotificationHandler_Kestrel::Describe(eng::ClassBuilder<LocalNotificationHandler_Kestrel>& c) {
  using T = LocalNotificationHandler_Kestrel;
  c.Field("title", &T::title)
      .Field("message", &T::message)
      .Method("Schedule", &T::Schedule)
      .Method("CancelAll", &T::CancelAll);
}
