#pragma once

#include <cstddef>
#include <filesystem>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/CallArg.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace eng {

// A script that cannot be used; what() is one line naming the file, the
// event index and the problem.
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Tap an active object the way a finger would.
struct ScriptPress {
  std::string object;
};

// Hold a key for `hold` seconds (0: release on the next frame).
struct ScriptKey {
  KeyCode key = KeyCode::None;
  double hold = 0.0;
};

// A raw finger event in normalised screen coordinates (0..1, y up).
struct ScriptTouchPoint {
  int id = 0;
  glm::vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

struct ScriptTouches {
  std::vector<ScriptTouchPoint> points;
};

// A finger sliding from `from` to `to` over `duration` seconds. With an
// object, the coordinates are normalised inside its screen rectangle.
struct ScriptDrag {
  std::optional<int> id;
  std::optional<std::string> object;
  glm::vec2 from{0.0f};
  glm::vec2 to{0.0f};
  double duration = 0.0;
};

// "OBJECT/Component.Method" handed to the host.
struct ScriptCall {
  std::string target;
  CallArg arg;
};

// "OBJECT/Component.Field" or "Class::StaticField" given a value; the host checks the value's kind.
struct ScriptSet {
  std::string target;
  nlohmann::json value;
};

// Store keys to write, a JSON object of KEY: value; the host checks each value's kind.
struct ScriptStore {
  nlohmann::json values;
};

using ScriptAction = std::variant<ScriptPress, ScriptKey, ScriptTouches, ScriptDrag, ScriptCall, ScriptSet, ScriptStore>;

struct ScriptEvent {
  double at = 0.0;        // unscaled seconds since start
  std::size_t index = 0;  // position in the file, for messages
  ScriptAction action;
};

// A parsed automation script: timed input events sorted (stably) by time.
//
//   [{"at": 1.0, "press": "Play"},
//    {"at": 2.0, "key": "Escape", "hold": 0.2},
//    {"at": 3.0, "touch": [{"id": 0, "x": 0.8, "y": 0.9, "phase": "began"}]},
//    {"at": 4.0, "drag": {"id": 0, "on": "Joystick", "from": [0.5, 0.5], "to": [0.5, 1.0], "for": 2.0}},
//    {"at": 5.0, "call": "Hero/Health.Damage", "arg": 10},
//    {"at": 6.0, "set": "Hero/Transform.position", "value": [0, 1, 0]},
//    {"at": 7.0, "store": {"Coins": 500, "Volume": 0.5, "Name": "Ada"}}]
class InputScript {
 public:
  InputScript() = default;

  static InputScript Load(const std::filesystem::path& path);
  static InputScript Parse(const std::string& text, const std::string& sourceName);

  const std::vector<ScriptEvent>& events() const { return events_; }
  const std::string& sourceName() const { return sourceName_; }

 private:
  InputScript(std::vector<ScriptEvent> events, std::string sourceName);

  std::vector<ScriptEvent> events_;
  std::string sourceName_;
};

}  // namespace eng
