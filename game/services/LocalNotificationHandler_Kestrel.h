#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// A reminder 24 hours after the game goes to the background, through the native library; when
// the game comes back every reminder listed in "NotificationIds" is cancelled and the list cleared.
class LocalNotificationHandler_Kestrel : public eng::Behaviour {
 public:
  static constexpr const char* kDelayMs = "86400000";

  // The notification's texts (scene wiring).
  std::string title = "Skyline Hero";
  std::string message = "The city needs its hero!";

  void OnApplicationPause(bool paused) override;

  void Schedule();
  void CancelAll();

  static void Describe(eng::ClassBuilder<LocalNotificationHandler_Kestrel>& c);
};
