#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// The splash: switches sound and music back on, creates the first progress keys and, 11 s later,
// goes on to the story (first play) or the menu.
class LoadMainMenu : public eng::Behaviour {
 public:
  void Start() override;
  void LoadNextScene();

  static void Describe(eng::ClassBuilder<LoadMainMenu>& c);
};
