#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// Counts this installation once with the publisher: a GET of "/installs/count" with the game's
// package identifier as "gamesid", until one succeeds. Success writes "CountIncreasedOnInstall";
// a failed try writes nothing, so the next start tries again.
class TrackInstallsHandler : public eng::Behaviour {
 public:
  static eng::Ref<TrackInstallsHandler> Instance;

  bool isDone = false;

  void Awake() override;
  void StartCounting();

  static void Describe(eng::ClassBuilder<TrackInstallsHandler>& c);

 private:
  eng::Routine CountInstall();
};
