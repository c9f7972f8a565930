#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class Text;
}

// The duel levels: one, two or three enemies come one after another, each with its own health bar;
// the last one beaten completes the level.
class NewGameMAnager : public eng::Behaviour {
 public:
  using Object = eng::Ref<eng::GameObject>;

  bool IsLevel1 = false, IsLevel2 = false, IsLevel3 = false;
  bool IsLevel4 = false, IsLevel5 = false, IsLevel6 = false, IsLevel7 = false, IsLevel8 = false, IsLevel9 = false,
       IsLevel10 = false, IsLevel11 = false, IsLevel12 = false, IsLevel13 = false, IsLevel14 = false,
       IsLevel15 = false;
  std::vector<Object> AllEnemies;
  std::vector<Object> AllEnemyHealths;
  int TotalEnemiesDead = 0;
  int TotalTarget = 0;
  bool TempBool1 = true, TempBool2 = true, TempBool3 = true, TempBool4 = true;
  float TempHealth = 0.f;
  eng::Ref<eng::Text> NoofPeopleDeadText;
  Object PauseOBj;

  void Start() override;
  void Update() override;
  void CallLevelComplete();
  void ButtonActions(std::string ClickedBtn);

  static void Describe(eng::ClassBuilder<NewGameMAnager>& c);

 private:
  // The duel of `length` enemies in a row.
  void Duel(int length);
  bool& Uncounted(int enemy);
  bool Falls(int enemy) const;
  float HealthOf(int enemy) const;
  void UpdateBar(int enemy);
};
