#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The level rules on the object "GameManager": each frame the loaded scene's win rule counts its
// tasks, flips their markers on the HUD and, once they are done, reveals the level's key; after the
// key is collected the destination stays shown.
class GameManagerScript : public eng::Behaviour {
 public:
  using Object = eng::Ref<eng::GameObject>;

  Object EnemyObject;
  Object DestObj;
  Object FinalDestObj;
  Object KEyObj;
  int CountForLevelComplete = 0;
  Object Enemy1;
  Object Car1, Car2;
  Object Car3;
  int CountForLevelComplLevel9 = 0;
  Object SecondCarObj1, SecondCarObj2;
  bool TempBoolForLevel13 = true;
  bool TaskCompleted1 = true, TaskCompleted2 = true;
  Object FirstPopUpObj;
  Object PopUpFrame;
  Object CloseBtn;
  Object TextObj;
  Object LockObj, UnLockObj;
  Object LockObj2, UnLockObj2;
  int NoOfTasksCompleted = 0;
  Object RedShirtGuy1, RedShirtGuy2;
  int TempCount = 0;
  bool TempBool = true, TempBool1 = true;
  Object Assistant;
  bool TempBoolFor9Level1 = true, TempBoolFor9Level2 = true, TempBoolFor9Level3 = true;
  bool TempBoolForKey = true;

  void Start() override;
  void Update() override;
  void LevelsManager();

  // Scene-bound pop-up steps.
  void CallFirstTaskCompleteLevel1();
  void CallFunction();
  void CallUnlockObj();
  void MakeTimeScaleZero();
  void CloseFirstPopUp();

  // Task marker pairs: the open marker off, the done marker on.
  void FlipFirstPair();
  void FlipSecondPair();

  // A wired enemy whose EnemyController is gone (or that is gone itself); never an unwired one.
  static bool Defeated(const Object& enemy);

  static void Describe(eng::ClassBuilder<GameManagerScript>& c);

 private:
  enum class Reveal { Detach, InPlace, Silent };
  void RevealKey(Reveal how);
  bool KeyWaiting() const;
  const std::string& SceneName() const;

  void Level7();
  void Level9();
  void Level13();
  void Level17();
  void Level1();
  void Level2();
  void Level11();
  void AssistantLevel();
  void FirstTaskByDeaths();
  void SecondTaskByHealthBox();
  void KeyAfterTwoTasks();
};
