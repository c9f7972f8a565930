#pragma once

#include <vector>

namespace eng {

class Engine;

// The application's lifecycle as the platform reports it (a phone: the app going to the
// background and coming back, losing and regaining focus; a desktop: the window minimised,
// restored, unfocused), handed to every active behaviour as OnApplicationPause and
// OnApplicationFocus. The window collects the events while pumping; the main loop delivers them
// before the frame, where game code may save or pause.
class AppLifecycle {
 public:
  enum class Event { Paused, Resumed, FocusLost, FocusGained };

  // Each active and enabled behaviour gets the call; one that throws is contained like any hook.
  static void Deliver(Engine& engine, Event event);
  static void DeliverAll(Engine& engine, const std::vector<Event>& events);
};

}  // namespace eng
