#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "levels/HudControls.h"

// The tutorial pop-ups of "Level1": the first notice, the map and the throw icon.
class PopUpManager : public eng::Behaviour, public HudControls {
 public:
  using Object = eng::Ref<eng::GameObject>;
  Object MapObj;
  Object Level1PopUp1, Level1PopUp2, Level1PopUp3, Level1PopUp4;
  Object Level1Arrow1, Level1Arrow2, Level1Arrow3;
  Object MapObj1, DestObj, TouchObj;

  void ShowMap();
  void ShowingThrowIcon();
  void ButtonActions(std::string ClickedButton);

  static void Describe(eng::ClassBuilder<PopUpManager>& c);

 private:
  void ShowOverlay(std::initializer_list<const Object*> shown);
};
