#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// The save-me panel's two answers after the hero dies: a rewarded video that revives the hero, or
// giving up to the level-fail scene.
class SaveMe : public eng::Behaviour {
 public:
  void ButtonActions(std::string ClickedBtn);

  static void Describe(eng::ClassBuilder<SaveMe>& c);
};
