#pragma once

// What the autopilot sees of the running game, taken once per frame: the things a player has on
// screen (the hero, the enemies standing, the props, the key and goal, the buttons shown), never the
// game's own state machines.

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
class UiSystem;
}  // namespace eng

struct SeenThing {
  eng::GameObject* object = nullptr;
  glm::vec3 position{0.f};
  float health = 0.f;  // an enemy's: whether the blows land shows as it flinches and falls
};

struct AutopilotView {
  std::string scene;
  bool frozen = false;  // the world stands still (a hint, a pop-up or the pause is up)
  bool heroSeen = false;
  glm::vec3 hero{0.f};
  glm::vec3 heroForward{0.f, 0.f, 1.f};
  float heroHealth = 0.f;
  glm::vec3 cameraForward{0.f, 0.f, 1.f};  // flattened onto the ground
  glm::vec3 cameraRight{1.f, 0.f, 0.f};
  std::vector<SeenThing> enemies;  // standing, with health left
  std::vector<SeenThing> props;    // things to throw: street props and liftable objects
  std::vector<SeenThing> vehicles; // cars a road block takes
  std::vector<SeenThing> healthBoxes;
  std::vector<SeenThing> keys;
  std::vector<SeenThing> destinations;
  std::vector<std::string> buttons;  // names of the pressable buttons on screen
  bool canLift = false;              // the HUD shows "LiftUp"
  bool carrying = false;             // a prop is held over the hero's head
  double carriedFor = 0.0;           // seconds of game time it has been held
  const eng::GameObject* held = nullptr;  // what is over the hero's head
  bool carryingWreck = false;        // what is held is a marked car with damage points left
  std::vector<SeenThing> throwTargets;  // trucks and helicopters that count the props thrown at them
  std::vector<SeenThing> wrecks;        // destructible vehicles with damage points left
  std::vector<SeenThing> roadBlocks;    // road blocks still short of vehicles
  std::vector<SeenThing> marked;     // shown objects of the name the autopilot was told to look for

  bool ShowsButton(const std::string& name) const;
};

class AutopilotSenses {
 public:
  AutopilotSenses(eng::Engine& engine, std::string marked) : engine_(engine), marked_(std::move(marked)) {}
  AutopilotView Look();

 private:
  void LookAtHero(AutopilotView& view) const;
  void LookAtCamera(AutopilotView& view) const;
  void LookAtThings(AutopilotView& view) const;
  void LookAtButtons(AutopilotView& view) const;
  bool OnScreen(eng::GameObject& go, const eng::UiSystem* ui) const;
  void TimeTheCarry(AutopilotView& view);

  eng::Engine& engine_;
  std::string marked_;
  double carriedSince_ = -1.0;
};
