#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The opening of the assistant and boss levels: the HUD waits hidden until the hero walks up to the
// level's main enemy, then the level freezes on a "Continue" button; the enemy's hit strength
// follows how often the level was played.
class NoOfTimesAssistantLevelPlayed : public eng::Behaviour {
 public:
  using Object = eng::Ref<eng::GameObject>;

  Object Asistant;
  std::vector<Object> ButtonsObj;
  Object Mapobj;
  Object PlayerObj;
  float Distance = 0.f;
  bool TempBool = true;
  Object FirstCam;
  Object ContinueBtn;

  void Start() override;
  void Update() override;
  void ButtonActions(std::string ClickedBtn);

  static void Describe(eng::ClassBuilder<NoOfTimesAssistantLevelPlayed>& c);

 private:
  void ShowHud(bool shown);
  void SetEnemyStrength();
};
