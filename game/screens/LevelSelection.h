#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// Level selection on a 3D map: each unlocked slot is a world object named "Level<n>" with a
// collider, picked by a ray from the main camera through the released pointer.
class LevelSelection : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::GameObject>> AllLevels, LockedLevels;

  void Start() override;
  void Update() override;
  void ButtonActions(std::string Button);
  void CallNextPage();

  static void Describe(eng::ClassBuilder<LevelSelection>& c);

 private:
  void PickAtPointer();
  void Choose(eng::GameObject& picked, int slot);
};
