#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The start-up connectivity check: one GET of the publisher's "/ping". While it is not finished,
// each frame adds the frame time to `timer` until it passes `timeOut`; then the check gives up.
// The callback runs exactly once: true when the request finished without an error in time.
class InternetHandler : public eng::Behaviour {
 public:
  static eng::Ref<InternetHandler> Instance;

  float timeOut = 10.f;
  // Waiting time so far; never reset.
  float timer = 0.f;
  bool failed = false;

  void Awake() override;
  void CheckInternetConnection(std::function<void(bool)> callback);
  // One line per run about a misbehaving publisher: the first failed request says what went
  // wrong, later ones of the same run (the server gone, every request failing) only go to the
  // debug log.
  static void ReportTrouble(const std::string& line);

  static void Describe(eng::ClassBuilder<InternetHandler>& c);

 private:
  eng::Routine Check(std::function<void(bool)> callback);
  bool troubleReported_ = false;
};
