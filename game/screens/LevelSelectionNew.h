#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// Classic 25-slot level selection: a grid of slot buttons, a marker on the chosen slot and a play
// button that sends the slot's scene through the loading screen.
class LevelSelectionNew : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::GameObject>> AllLevels, LockedLevels, PresentLevel;
  int ClickedLevel = 0;
  eng::Ref<eng::Text> presentLevelText;
  std::shared_ptr<eng::Sprite> PresentLevelSprite, UnlockedSprite;

  void Start() override;
  void Update() override;
  void ButtonActions(std::string ClickedButton);
  void CallNextPage();

  static void Describe(eng::ClassBuilder<LevelSelectionNew>& c);

 private:
  void ShowSprites();
  void ShowMarker();
};
