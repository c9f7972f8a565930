#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// Services level selection: 15 levels on two pages; a tap goes to the level through the loading
// screen, without story gates.
class NewLevelSelection : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::GameObject>> AllLevels, LockedLevels;
  eng::Ref<eng::GameObject> UnLockPart1, UnLockPart2, LockPart1, LockPart2, NextBtn, PreBtn;
  int CurrentCount = 1;

  void Awake() override;
  void Start() override;
  void ButtonActions(std::string ClickedBtn);
  void BackBtnAction();
  void LoadnextLevel();
  void CheckLocks();

  static void Describe(eng::ClassBuilder<NewLevelSelection>& c);
};
