#pragma once

// The autopilot's fingers and keys: everything it does reaches the game as touches on the screen
// and keys a player has, fed to eng::Input between frames.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

class AutopilotHands {
 public:
  explicit AutopilotHands(eng::Engine& engine) : engine_(engine) {}

  // Holds the stick finger at `stick` (x right, y up, length up to 1); a zero stick lifts it.
  void Steer(glm::vec2 stick);
  // Drags a finger across the camera area by `pixels` along x this frame (0 lifts it).
  void TurnCamera(float pixels);
  // Taps the pressable object of that name where it shows on screen; false when none shows.
  bool Tap(const std::string& name);
  void Press(eng::KeyCode key);
  // Lifts every finger and key (a scene change: the new scene's widgets never saw them go down).
  void LetGo();
  // Sends the releases due from the last frame; called once at the start of each decision.
  void BeginFrame();

  bool stickHeld() const { return stickAt_.has_value(); }

 private:
  static constexpr int kStickFinger = 0;
  static constexpr int kCameraFinger = 1;
  static constexpr int kFirstTapFinger = 2;

  std::optional<glm::vec2> PointOf(eng::GameObject& go) const;
  eng::GameObject* FindPressable(const std::string& name) const;
  void Lift(int finger, glm::vec2 at);

  eng::Engine& engine_;
  std::optional<glm::vec2> stickAt_;   // where the stick finger is down
  glm::vec2 stickAim_{0.f};            // the stick value that finger asked for
  std::optional<glm::vec2> cameraAt_;  // where the camera finger is down
  struct Tapping {
    int finger;
    glm::vec2 at;
  };
  std::vector<Tapping> taps_;
  std::vector<eng::KeyCode> keys_;
  int nextTapFinger_ = kFirstTapFinger;
};
