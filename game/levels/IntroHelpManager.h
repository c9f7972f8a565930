#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "levels/HudControls.h"

namespace eng {
class Text;
}

// The lessons of "IntroLevel": move, punch, camera and jump overlays, the second lesson enemy,
// the rolling drums, and the level's end.
class IntroHelpManager : public eng::Behaviour, public HudControls {
 public:
  using Object = eng::Ref<eng::GameObject>;
  Object MoveForwardHelp, HelpImg, HelpImg2, HelpImg3, HelpImg4, HelpImg5;
  Object Arrow1, Arrow2, Arrow3;
  Object handForCam;
  bool Tempbool = false;
  Object EnemyObj, DrumsObj, DrumsObj1, EnemyObj1, EnemyObj2;
  float DistBtnDrums = 0.f;
  Object FinalCamObj;
  Object TouchObj;
  eng::Ref<eng::Text> TempText;

  void Start() override;
  void Update() override;
  void ShowPunch();
  void ShowCamHelp();
  void JumpFunction();
  void CallWellDone();
  void CallLevelComplete();

  static void Describe(eng::ClassBuilder<IntroHelpManager>& c);

 private:
  void Recentre();
  // Shows all controls, then hides the listed objects.
  void ShowControlsWithout(std::initializer_list<const Object*> hidden);
  void ShowOverlay(std::initializer_list<const Object*> shown);
};
