#pragma once

namespace eng {
class Behaviour;
class GameObject;
}  // namespace eng
class GameManagerScript;

// How level behaviours report done tasks: the rules object named "GameManager" is looked up each
// time, so a level without one only loses the report.
class LevelTasks {
 public:
  static GameManagerScript* Rules(const eng::Behaviour& from);
  // Deactivates the open marker and activates the done marker of the first or second task.
  static void FlipFirst(const eng::Behaviour& from);
  static void FlipSecond(const eng::Behaviour& from);
  static void AddCompleted(const eng::Behaviour& from);
  // An enemy counts as defeated once its EnemyController is gone from its object.
  static bool Defeated(const eng::GameObject& enemy);
};
