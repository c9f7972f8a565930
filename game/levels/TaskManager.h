#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "levels/HudControls.h"

// The task panel and the hints. A hint freezes the level until it is closed; the back key closes
// the top-most one. Also runs the hint chain of "Level1" and the task-button hint of "Level2".
class TaskManager : public eng::Behaviour, public HudControls {
 public:
  using Object = eng::Ref<eng::GameObject>;
  Object TaskObj, HealthObj, KeyObj, SuperPowerObj;
  Object MapObj;
  Object Level5Task, Level5cam;
  bool ShowTask = false;
  Object TaskObj1, TaskObj2, TaskObjFirst;
  Object MapHelp, KeyHelp1, KeyHelp2;
  Object CollectableMap;
  Object FinalCollectableKeyObject;
  bool TempBool = false;
  Object FightHelp, Homehelp, TaskBtnPopup;
  bool TempBoolForTaskBtn = false;
  Object StartingHelpObj;

  static eng::Ref<TaskManager> Instance;

  void Start() override;
  void Update() override;
  void ButtonActions(std::string ClickedButton);
  void MakeMapFalse();
  void MakeMapTrue();

  // Hint protocol: open = "CanShowPause" 0, activate, time scale 0; close = time scale 1,
  // deactivate, "CanShowPause" 1 0.2 s later (MakePauseTrue).
  void OpenHint(const Object& hint);
  void CloseHint(const Object& hint);

  // Named steps run by scheduled calls.
  void StartingHelp();
  void ShowMapHelp();
  void ShowkeyHelp();
  void ShowkeyHelp2();
  void ShowTaskBtnHelp();
  void ShowPunch();
  void MakePauseTrue();

  static void Describe(eng::ClassBuilder<TaskManager>& c);

 private:
  void BackKey();
  void Level1Hints();
  // "HealthClose" and the panels closed like it: controls back, overlay and panel hidden.
  void ClosePanel(const Object& panel);
  void TaskClose();
  void StartingClose();
  void CloseTaskObj(const Object& panel);
  bool OnScene(const char* name) const;
};
